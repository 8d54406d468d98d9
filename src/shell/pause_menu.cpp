// The pause menu: continue, or end the drive ("end game", or a paid tow in a career).
#include "shell/pause_menu.h"
#include "core/frame_timer.h"
#include "ui/menu.h"

void leaveDriveFromPause(SessionState& state, SoundState& sound) {
    if (state.mode == 2) {
        state.score -= 100;
        if (state.score < 0) state.score = 0;
    }
    silenceEffects(sound);
    state.running = 0;
}

bool runPauseMenu(Game& game) {
    SessionState& state = game.drive.session;
    SoundState& sound = game.program.sound;
    silenceEffects(sound);
    Menu menu;
    menuReset(menu);
    menuAdd(menu, "continue");
    menuAdd(menu, state.mode == 1 ? "end game" : "call tow ($100)");
    drawTitle(game.program.font, frameOf(game.ui), "paused");
    menuLayout(menu, game.ui, -1, 3);
    if (menuRun(menu, game.ui) == 1) {
        silenceEffects(sound);
        // The time spent in the menu must not turn into one huge step of motion.
        fpsReset(game.program.fps);
        state.pauseRequested = 0;
        return true;
    }
    leaveDriveFromPause(state, sound);
    return false;
}
