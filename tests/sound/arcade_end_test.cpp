// The end of an arcade drive puts the music switch back to what it was at sound set-up.
#include <gtest/gtest.h>

#include <vector>
#include "settings/private_folder.h"
#include "platform/devices/sound_devices.h"
#include "platform/headless/headless.h"
#include "render/camera.h"
#include "render/game_context.h"
#include "render/graphics_pack.h"
#include "render/screen.h"
#include "core/angle_tables.h"
#include "shell/score_screen.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "sound/sound_state.h"
#include "sound_test_support.h"

TEST(ArcadeEnd, ScoreScreenRestoresTheStartUpMusicSwitch) {
    headless::reset();
    screen.width = 320;
    screen.height = 200;
    setupScreen(3);
    makeDefaults(settings);
    loadGraphics(gameContext);
    setupCamera(camera);
    buildAngleTables(angleTables);
    struct Case {
        int8_t atStartUp, switchedTo;
        int32_t trackAfter;
    };
    // Off at start-up and turned on in the options since: off again, and the score music is
    // dropped. On at start-up and turned off since: on again, and the score music plays.
    for (const Case c : {Case{0, -1, 0}, Case{-1, 0, 9}}) {
        soundDevices().powerCycle();
        insertDisc(makeDisc("arcade", std::vector<double>(9, 2.0)));
        settings.musicOn = c.atStartUp;
        soundState = SoundState{};
        setupSound(soundState, 1);
        soundState.channels[0].musicOn = c.switchedTo;
        SessionState drive = session;
        drive.mode = 1;
        headless::tapKeyAt(headless::nowSeconds() + 0.1, 28); // Enter
        runScoreScreen(drive);
        EXPECT_EQ(soundState.channels[0].musicOn, c.atStartUp);
        EXPECT_EQ(soundDevices().cd.playback().track, c.trackAfter);
    }
}
