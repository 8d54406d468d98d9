// The garage screen's state between two actions, and how one action changes it.
#pragma once
#include <cstdint>
#include <string>
#include "core/random_table.h"
#include "core/session_state.h"
#include "render/game_context.h"
#include "ui/ui.h"

constexpr const char* garageWelcome = "this is your garage! take a look around.";
constexpr const char* cheatCode = "RRULDLUD";

struct GarageScreen {
    int32_t selected = 3;
    std::string message = garageWelcome;
    std::string codeHistory = "########"; // eight letters that no action produces
    bool leaving = false;
    bool goToWork = false;
};

// Handles one released action (TurnLeft, Select, Exit, ...) on the career's money, stars and car;
// the replies are picked with the general generator.
void handleGarageAction(Ui& ui, GarageScreen& state, SessionState& career, RandomTable& table, GeneralRandom& general,
                        int32_t action);
// Draws the garage frame into the back buffer (picture buffer, marker, texts, bubble), presents
// it and empties the message.
void drawGarageFrame(Ui& ui, GarageScreen& state, const SessionState& career, Image& pictureBuffer);
