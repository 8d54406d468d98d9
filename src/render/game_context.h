// GameContext: everything made from the graphics pack, the colour tables and the garage entries.
#pragma once
#include <array>
#include <cstdint>
#include <vector>
#include "platform/graphics.h"
#include "core/car_state.h"
#include "core/fixed_text.h"

struct GarageEntry {
    int32_t hotspotX = 0;
    int32_t hotspotY = 0;
    Text200 label;
    int8_t repairGauge = 0;                   // 0, or wear gauge 1-3
    int8_t CarState::*upgradeStage = nullptr; // the stage of the car it sells, or none
};

struct GameContext {
    std::array<GarageEntry, 11> garageEntries{}; // entry i is [i - 1]
    Image* menuBackdrop = nullptr;
    std::vector<std::array<uint8_t, 128 * 128>> wallTextures =
        std::vector<std::array<uint8_t, 128 * 128>>(25); // texture k is [k - 1]
    std::vector<std::array<uint8_t, 256 * 42>> vehicleTextures =
        std::vector<std::array<uint8_t, 256 * 42>>(8); // texture k is [k - 1]
    std::array<Image*, 10> portraits{};                // portrait i is [i - 1]
    Image* dashboardPanel = nullptr;
    Image* leftHand = nullptr;
    Image* rightHand = nullptr;
    Image* portraitFrame = nullptr;
    Image* skyPanorama = nullptr;
    std::array<Image*, 5> hudIcons{}; // icon i is [i - 1]
    Image* titleLogo = nullptr;
    Image* menuPicture = nullptr;
    Image* garagePicture = nullptr;
    Image* garageMarker = nullptr;
    Image* gaugeFrame = nullptr;
    Image* menuTile = nullptr;
    Image* roadLayoutDiagram = nullptr;
    std::vector<uint8_t> shadeTable = std::vector<uint8_t>(2 * 256 * 17);
    std::vector<uint8_t> recolourTable = std::vector<uint8_t>(256 * 2);
};
