// What the player sees while the pack loads: the progress bar at its five points, and when the
// pack cannot be used, the fatal-error report naming the pack and the fault instead of a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include "pack/pack_fixture.h"
#include "platform/headless/headless.h"
#include "render/graphics_pack.h"
#include "render/graphics_pack_codec.h"
#include "render/screen.h"
#include "test_game.h"
#include "ui/system_screens.h"

namespace {

// Whether any console row holds the text.
bool consoleShows(const std::string& text) {
    for (int32_t row = 1; row <= 25; ++row) {
        if (headless::rowText(row).find(text) != std::string::npos) return true;
    }
    return false;
}

std::vector<uint8_t> flatPack() {
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetByteCount), 7);
    return packSheet(sheet);
}

// The right end of the red progress bar in a presented 640x480 frame, or -1.
int32_t barEnd(const headless::Frame& frame) {
    int32_t end = -1;
    for (int32_t x = 0; x < frame.width; ++x) {
        if (frame.pixels[static_cast<size_t>(460) * frame.width + x] == 5) end = x;
    }
    return end;
}

TEST(Loading, TheBarShowsItsFirstStepAndTheFullBarWhenLoadingOutrunsTheRefresh) {
    ScratchGameFolder folder;
    folder.writePack(flatPack());
    headless::reset();
    TestGame records;
    registerSystemScreens(records.ui);
    records.screen.width = 640;
    records.screen.height = 480;
    setupScreen(records.screen, 4);
    headless::setFrameCapture(true);
    GameContext context;
    loadGraphics(context, records.font, records.screen);
    std::vector<int32_t> ends;
    for (const headless::Frame& frame : headless::capturedFrames()) ends.push_back(barEnd(frame));
    // From x = 64, 512 pixels for the full bar. Here loading takes no time at all, so the steps
    // at 40, 60 and 80 percent fall within the refresh after the first and are drawn, not shown.
    EXPECT_EQ(ends, (std::vector<int32_t>{69, 576}));
    headless::setFrameCapture(false);
}

TEST(FatalReport, AnUnusablePackEndsTheProgramWithItsFault) {
    ScratchGameFolder folder;
    std::vector<uint8_t> truncated = flatPack();
    truncated.pop_back();
    std::vector<uint8_t> tooLarge = flatPack();
    tooLarge.insert(tooLarge.end(), {0, 1, 1});
    // What stands at ../data/graphics.pak.
    enum Kind { Missing, File, Directory, LinkLoop };
    struct Case {
        std::vector<uint8_t> bytes;
        Kind kind;
        std::string text;
    };
    const Case cases[] = {
        {{}, Missing, "../data/graphics.pak is missing: it cannot be opened"},
        {truncated, File, "../data/graphics.pak is truncated: it ends inside a record"},
        {tooLarge, File, "../data/graphics.pak is too large: it unpacks to more than 1438720 bytes"},
        {{1, 2, 3}, File, "../data/graphics.pak is too small: it unpacks to only 2 of 1438720 bytes"},
        // Opened but failing on its read, and failing on its open (the tests may run as root,
        // whom no permission stops).
        {{}, Directory, "../data/graphics.pak cannot be read: Is a directory"},
        {{}, LinkLoop, "../data/graphics.pak cannot be read: Too many levels of symbolic links"},
    };
    const std::filesystem::path pack = "../data/graphics.pak";
    for (const Case& c : cases) {
        headless::reset();
        TestGame records;
        registerSystemScreens(records.ui);
        folder.removePack();
        std::filesystem::remove_all(pack);
        if (c.kind == File) folder.writePack(c.bytes);
        if (c.kind == Directory) std::filesystem::create_directory(pack);
        if (c.kind == LinkLoop) std::filesystem::create_symlink("graphics.pak", pack);
        GameContext context;
        EXPECT_THROW(loadGraphics(context, records.font, records.screen), headless::ProgramExit) << c.text;
        EXPECT_TRUE(consoleShows("Fatal error report")) << c.text;
        EXPECT_TRUE(consoleShows(c.text)) << c.text;
    }
    std::filesystem::remove_all(pack);
}

TEST(FatalReport, AnImageNotCreatedNamesItsSheetPosition) {
    headless::reset();
    TestGame records;
    registerSystemScreens(records.ui);
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetByteCount), 0);
    EXPECT_THROW(cutImage(sheet.data(), nullptr, portraitRect(1)), headless::ProgramExit);
    EXPECT_TRUE(consoleShows("Out of memory for graphics buffer (512, 1256)"));
}

} // namespace
