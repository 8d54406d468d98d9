// The program-wide records of every folder, reset in one place.
#include "shell/game_state_reset.h"

#include "core/frame_timer.h"
#include "core/key_state.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "sound/sound_state.h"
#include "ui/system_screens.h"
#include "vehicles/traffic.h"

void resetGameState() {
    session = SessionState{};
    cab = Pose{};
    trafficCount = 0;
    traffic = {};
    keyState = KeyState{};
    settings = Settings{};
    soundState = SoundState{};
    fpsReset(fpsCounter);
    registerSystemScreens();
    // Nothing in progress to keep or to save before a close request.
    setExitKeeper(nullptr);
    setCloseGuard(nullptr);
}
