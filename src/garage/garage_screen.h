// The garage screen's state between two actions, and how one action changes it.
#pragma once
#include <cstdint>
#include <string>
#include "render/game_context.h"
#include "core/session_state.h"

constexpr const char* garageWelcome = "this is your garage! take a look around.";
constexpr const char* cheatCode = "RRULDLUD";

struct GarageScreen {
    int32_t selected = 3;
    std::string message = garageWelcome;
    std::string codeHistory = "########"; // eight letters that no action produces
    bool leaving = false;
    bool goToWork = false;
};

// Handles one released action (TurnLeft, Select, Exit, ...) on the session's money, stars and car.
void handleGarageAction(GameContext& context, GarageScreen& state, SessionState& career, int32_t action);
// Draws the garage frame into the back buffer (picture buffer, marker, texts, bubble) and empties the message.
void drawGarageFrame(GameContext& context, GarageScreen& state, SessionState& career, Image& pictureBuffer);
