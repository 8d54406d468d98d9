// The end of an arcade drive: bonus, final score, high-score table.
#include "shell/score_screen.h"
#include <cstdio>
#include "core/city_map.h"
#include "hud/dashboard.h"
#include "render/camera.h"
#include "render/present.h"
#include "render/world_view.h"
#include "shell/drive_scenes.h"
#include "core/numeric.h"
#include "core/settings.h"
#include "sound/sound_state.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "ui/text.h"

// A meter of 45 and 7 stars give 22.5, floored to 22, plus 35: a bonus of 57.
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

void runScoreScreen(Game& game) {
    ProgramRecords& program = game.program;
    SessionState& state = game.drive.session;
    Image& frame = frameOf(game.ui);
    const GameFont& font = program.font;
    // The scene and dashboard are drawn before the bonus is added, so the dimmed dashboard behind
    // the text still shows the score without it.
    drawDriveView(game);
    // The hands are as the last poll of the keys left them.
    drawDashboard(state, hudSceneOf(game, isHeld(program.keys, Handbrake)));
    tintScreen(frame, program.art, 1);
    int32_t bonus = driveBonus(state);
    state.score += bonus;
    // Two fifths down the screen: 80 at a height of 200, 192 at 480. At 200 the five lines then
    // start at 110 and end at 158.
    int32_t y = roundHalfEven(static_cast<double>(program.screen.height) * 0.4);
    drawText(font, frame, -1, y, "time's up!", 2);
    std::array<std::string, 5> lines = scoreLines(state, bonus);
    for (int32_t i = 0; i < 5; ++i) drawText(font, frame, -1, y + 30 + 12 * i, lines[i], 3);
    presentFrame(program.screen);
    SoundState& sound = program.sound;
    // Puts the music switch back to its start-up setting first, because playMusic returns at once
    // while the switch is off.
    sound.channels[0].musicOn = sound.startupMusic ? -1 : 0;
    playMusic(sound, 8);
    // The score already includes the bonus here, so the table records the total shown on screen.
    insertScore(program.settings, state.score);
    if (!saveSettings(program.settings, program.keys)) {
        // Row 6 leaves one empty row below the five lines, which use rows 0 to 4.
        drawText(font, frame, -1, y + 30 + 12 * 6, highScoresNotSaved, 3);
        presentFrame(program.screen);
    }
    waitSelectOrExit(game.ui);
}
