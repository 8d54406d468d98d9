// The garage: upgrades, repairs, fuel, radio, career statistics and the career's chaining.
#pragma once
#include <functional>
#include <string_view>
#include "core/random_table.h"
#include "core/session_state.h"
#include "render/game_context.h"
#include "ui/ui.h"

// The eleven hotspots of the workshop picture, each with what it sells or does.
void buildGarageEntries(GameContext& context);
// The garage on the career's money, stars and car, opening with the welcome message: true for
// "Go to work" with fuel in the tank, false for "Save and exit" or Exit. With saveCareer given,
// the career is saved through it before "Save and exit", Exit or the close request may leave;
// one that fails keeps the player in the garage with a message. The general generator picks
// the garage's replies; the random table dithers the career statistics.
bool runGarage(Ui& ui, SessionState& career, RandomTable& table, GeneralRandom& general, std::string_view welcome,
               const std::function<bool()>& saveCareer = {});
// The career statistics page until Select or Exit.
void showCareerStats(Ui& ui, const SessionState& career, RandomTable& table);
