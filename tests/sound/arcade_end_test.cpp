// The end of an arcade drive puts the music switch back to what it was at sound set-up.
#include <gtest/gtest.h>

#include <vector>
#include "settings/private_folder.h"
#include "platform/devices/sound_devices.h"
#include "platform/headless/headless.h"
#include "render/camera.h"
#include "render/graphics_pack.h"
#include "render/screen.h"
#include "render/sheet_layout.h"
#include "shell/score_screen.h"
#include "sound/sound_state.h"
#include "sound_test_support.h"
#include "test_game.h"

TEST(ArcadeEnd, ScoreScreenRestoresTheStartUpMusicSwitch) {
    headless::reset();
    TestGame records;
    records.screen.width = 320;
    records.screen.height = 200;
    setupScreen(records.screen, 3);
    makeDefaults(records.settings, records.keys, records.screen.mode);
    loadGraphics(records.art, records.font, records.screen);
    records.session.dashboardHeight = dashboardPanelRect(records.screen.width).height;
    setupCamera(records.camera, records.screen.width, records.screen.height, records.session.dashboardHeight);
    buildAngleTables(records.angles);
    const SessionState before = records.session;
    struct Case {
        int8_t atStartUp, switchedTo;
        int32_t trackAfter;
    };
    // Off at start-up and turned on in the options since: off again, and the score music is
    // dropped. On at start-up and turned off since: on again, and the score music plays.
    for (const Case c : {Case{0, -1, 0}, Case{-1, 0, 9}}) {
        soundDevices().powerCycle();
        insertDisc(makeDisc("arcade", std::vector<double>(9, 2.0)));
        records.settings.musicOn = c.atStartUp;
        records.sound = SoundState{};
        setupSound(records.sound, 1, records.settings.musicOn);
        records.sound.channels[0].musicOn = c.switchedTo;
        // Each case ends the same arcade drive: the score screen adds its bonus to the session.
        records.session = before;
        records.session.mode = 1;
        headless::tapKeyAt(headless::nowSeconds() + 0.1, 28); // Enter
        runScoreScreen(*records.game);
        EXPECT_EQ(records.sound.channels[0].musicOn, c.atStartUp);
        EXPECT_EQ(soundDevices().cd.playback().track, c.trackAfter);
    }
}
