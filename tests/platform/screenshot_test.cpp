// Screenshots: the picture as shown, at its own size, in a file that never replaces another.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/console.h"
#include "platform/devices/screenshot.h"
#include "platform/devices/vga.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "test_game.h"
#include "ui/controls.h"

namespace {

// Takes screenshots in a graphics mode, in text mode and through a bound key, then reads the PNG
// files back and compares them with what was on screen. Each test runs with a fresh folder as the
// working directory, because the pictures go into a "screenshots" folder relative to it. The usual
// order is to set a mode, draw, call saveScreenshot for a name, and call finishScreenshots before
// looking at the file. The headless state and the working directory belong to the whole process,
// so both are put back around each test.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        previous_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() / ("cabrolix-shots-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        // Comes first, while the test's folder is still current and exists, so no picture is left
        // to finish after the folder is gone.
        finishScreenshots();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
        headless::reset();
    }
    static std::set<std::string> files() {
        std::set<std::string> names;
        // A directory iterator throws on a missing folder, so having no folder counts as having no
        // files.
        if (!std::filesystem::exists("screenshots")) return names;
        for (const auto& entry : std::filesystem::directory_iterator("screenshots")) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    std::filesystem::path previous_, folder_;
};

TEST_F(ScreenshotTest, APageIsWrittenAtItsOwnSizeThroughThePaletteAsShown) {
    struct Case {
        int32_t width, height;
    };
    for (const Case c : {Case{320, 200}, Case{640, 480}}) {
        SCOPED_TRACE(c.width);
        if (c.width == 320) setVgaMode320x200();
        else ASSERT_TRUE(setGraphicsMode(c.width, c.height));
        Image& page = *screenImage();
        page.pixels[0] = 7;
        // The bottom right pixel. Rows on the page are pitch bytes apart, which need not equal the
        // width.
        page.pixels[static_cast<size_t>(c.height - 1) * static_cast<size_t>(page.pitch) +
                    static_cast<size_t>(c.width - 1)] = 200;
        // The hardware palette holds what the screen shows, gamma already applied.
        setHardwarePalette(0, 1, 2, 3);
        setHardwarePalette(7, 250, 10, 128);
        setHardwarePalette(200, 0, 255, 64);
        const std::string name = saveScreenshot();
        ASSERT_FALSE(name.empty());
        finishScreenshots();
        const RgbPicture picture = readRgbPng(name);
        ASSERT_EQ(picture.width, c.width);
        ASSERT_EQ(picture.height, c.height);
        auto at = [&](int32_t x, int32_t y) {
            // The picture's rows are packed at three bytes a pixel, so in 320x200 the last pixel
            // starts at (199 * 320 + 319) * 3 = 191997.
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(c.width) + static_cast<size_t>(x)) * 3;
            return std::array<int, 3>{picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]};
        };
        EXPECT_EQ(at(0, 0), (std::array<int, 3>{250, 10, 128}));
        // This pixel was never drawn, so it must show colour 0 of the palette.
        EXPECT_EQ(at(1, 0), (std::array<int, 3>{1, 2, 3}));
        EXPECT_EQ(at(c.width - 1, c.height - 1), (std::array<int, 3>{0, 255, 64}));
        EXPECT_FALSE(std::filesystem::exists(name + ".part"));
    }
}

TEST_F(ScreenshotTest, TextModeIsWrittenAsTheConsoleIsDrawn) {
    setTextMode();
    consoleSetColour(14, 1);
    consolePrint("screenshot", true);
    const std::string name = saveScreenshot();
    finishScreenshots();
    const RgbPicture picture = readRgbPng(name);
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 400);
    const std::vector<uint32_t> shown = headless::consoleRgb();
    // One word a pixel against three bytes: 640 * 400 = 256000 words and 768000 bytes. The loop
    // below relies on this match to stay within both.
    ASSERT_EQ(shown.size() * 3, picture.rgb.size());
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const uint32_t rgb =
            (uint32_t{picture.rgb[i * 3]} << 16) | (uint32_t{picture.rgb[i * 3 + 1]} << 8) | picture.rgb[i * 3 + 2];
        // Only the low 24 bits hold colour here. Differences are counted so that a wrong picture
        // gives one failure, not thousands.
        if (rgb != (shown[i] & 0xFFFFFF)) ++differing;
    }
    EXPECT_EQ(differing, 0u);
}

TEST_F(ScreenshotTest, NamesNeverReplaceAnEarlierFile) {
    setVgaMode320x200();
    // A file already there under the name the next shot of this second would take.
    std::filesystem::create_directory("screenshots");
    const std::string first = saveScreenshot();
    finishScreenshots();
    // Swaps the last six characters, two digits and ".png", for "02.png".
    const std::string taken = first.substr(0, first.size() - 6) + "02.png";
    { std::ofstream("" + taken) << "keep me"; }
    std::set<std::string> names{first, taken};
    for (int i = 0; i < 3; ++i) {
        const std::string name = saveScreenshot();
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    finishScreenshots();
    // The first shot, the planted file and three more.
    EXPECT_EQ(files().size(), 5u);
    std::ifstream kept(taken);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "keep me");
    for (const std::string& name : names) {
        if (name != taken) {
            EXPECT_EQ(readRgbPng(name).width, 320) << name;
        }
    }
}

TEST_F(ScreenshotTest, AFolderThatCannotBeMadeGivesNoNameAndNoCrash) {
    setVgaMode320x200();
    { std::ofstream("screenshots") << "a file, not a folder"; }
    EXPECT_EQ(saveScreenshot(), "");
}

TEST_F(ScreenshotTest, TheScreenshotActionWritesOnReleaseWhereverControlsArePolled) {
    constexpr int32_t f2 = 60;
    TestGame records;
    ASSERT_TRUE(bindKey(records.keys, Screenshot, f2));
    setVgaMode320x200();
    headless::pressKey(f2);
    pollControls(records.ui);
    // A second poll with the key still down shows that holding it takes no picture either.
    pollControls(records.ui);
    finishScreenshots();
    EXPECT_TRUE(files().empty()); // held, not yet let go
    headless::releaseKey(f2);
    pollControls(records.ui);
    pollControls(records.ui);
    finishScreenshots();
    // Two polls after the release still give exactly one picture.
    EXPECT_EQ(files().size(), 1u);
}

} // namespace
