// The end of an arcade drive: bonus, final score, high-score table.
#include "shell/score_screen.h"
#include <cstdio>
#include "core/city_map.h"
#include "hud/dashboard.h"
#include "render/camera.h"
#include "render/present.h"
#include "render/world_view.h"
#include "core/numeric.h"
#include "core/settings.h"
#include "sound/sound_state.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "ui/text.h"

// Closes an arcade drive: the last view is drawn again, the bonus is added to the score, and the
// total is shown and entered in the high scores. The bonus must be worked out before the score
// changes, because the lines show it beside the new total. A meter of 15 with 4 stars gives 7 + 20
// = 27.
int32_t driveBonus(const SessionState& state) {
    // The fare still on the meter when time runs out counts at half value.
    return floorToInt(static_cast<double>(state.meter) / 2.0) + 5 * state.totalStars;
}

std::array<std::string, 5> scoreLines(const SessionState& state, int32_t bonus) {
    return {"bonus points: " + std::to_string(bonus),
            "final score: " + std::to_string(state.score),
            "trips: " + std::to_string(state.totalTrips),
            "avg. rating: " + averageRatingText(state.totalStars, state.totalTrips),
            "top speed: " + std::to_string(state.topSpeed) + "km/h"};
}

namespace {
constexpr const char* highScoresNotSaved = "the scores could not be saved.";
}

void runScoreScreen(SessionState& state) {
    drawView(cityMap, camera);
    drawDashboard(state);
    tintScreen(1);
    int32_t bonus = driveBonus(state);
    state.score += bonus;
    // A height of 200 puts the title at row 80 and the five lines at 110 to 158.
    int32_t y = roundHalfEven(static_cast<double>(screen.height) * 0.4);
    drawText(gameFont, -1, y, "time's up!", 2);
    std::array<std::string, 5> lines = scoreLines(state, bonus);
    for (int32_t i = 0; i < 5; ++i) drawText(gameFont, -1, y + 30 + 12 * i, lines[i], 3);
    presentFrame(screen);
    // Music follows the start-up setting here, whatever the channel's state was during the drive.
    soundState.channels[0].musicOn = soundState.startupMusic ? -1 : 0;
    playMusic(soundState, 8);
    insertScore(settings, state.score);
    // The results are already on screen, so a failed save only adds a notice, one empty row below
    // them, and needs a second present.
    if (!saveSettings(settings)) {
        drawText(gameFont, -1, y + 30 + 12 * 6, highScoresNotSaved, 3);
        presentFrame(screen);
    }
    waitSelectOrExit();
}
