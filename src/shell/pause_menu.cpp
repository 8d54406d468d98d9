// The pause menu: continue, or end the drive ("end game", or a paid tow in a career).
#include "shell/pause_menu.h"
#include "core/frame_timer.h"
#include "sound/sound_state.h"
#include "ui/menu.h"

void leaveDriveFromPause(SessionState& state) {
    if (state.mode == 2) {
        state.score -= 100;
        if (state.score < 0) state.score = 0;
    }
    silenceEffects(soundState);
    state.running = 0;
}

bool runPauseMenu(SessionState& state) {
    silenceEffects(soundState);
    Menu menu;
    menuReset(menu);
    menuAdd(menu, "continue");
    menuAdd(menu, state.mode == 1 ? "end game" : "call tow ($100)");
    drawTitle("paused");
    menuLayout(menu, -1, 3);
    if (menuRun(menu) == 1) {
        silenceEffects(soundState);
        // The time spent in the menu must not turn into one huge step of motion.
        fpsReset(fpsCounter);
        state.pauseRequested = 0;
        return true;
    }
    leaveDriveFromPause(state);
    return false;
}
