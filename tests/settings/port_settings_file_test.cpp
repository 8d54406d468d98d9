// cabrolix.cfg: written whole at the first start, read back after a hand edit, every line it
// cannot use told in one line naming the file, the line and what is used instead, the rest still
// applied, and the player's own lines kept when the game adds what the file lacks.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/port_settings_file.h"
#include "private_folder.h"

namespace {

std::string readText(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeText(const char* name, const std::string& text) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << text;
}

class PortSettingsFile : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::remove_all(portSettingsFile); }
    void TearDown() override { std::filesystem::remove_all(portSettingsFile); }
};

TEST_F(PortSettingsFile, TheFirstStartWritesEverySettingUnderItsCommentAndAHandEditIsReadBack) {
    PortSettings settings;
    const PortSettingsLoad first = loadPortSettings(settings);
    EXPECT_TRUE(first.written);
    EXPECT_TRUE(first.problems.empty());
    const std::string written = readText(portSettingsFile);
    for (const PortSettingInfo& setting : portSettingList()) {
        SCOPED_TRACE(setting.name);
        const std::string line = std::string(setting.name) + " = " + std::string(portSettingValue({}, setting)) + "\n";
        const size_t at = written.find("\n" + line);
        ASSERT_NE(at, std::string::npos) << written;
        // The comment line right above it tells what it does and names every value it takes.
        const size_t comment = written.rfind("\n# ", at - 1);
        ASSERT_NE(comment, std::string::npos);
        const std::string commentLine = written.substr(comment + 1, at - comment - 1);
        EXPECT_EQ(commentLine, "# " + std::string(setting.comment));
        EXPECT_EQ(setting.comment.find('\n'), std::string::npos);
    }
    // Read again, the file is the defaults and stays as it is.
    PortSettings again;
    const PortSettingsLoad second = loadPortSettings(again);
    EXPECT_FALSE(second.written);
    EXPECT_TRUE(second.problems.empty());
    EXPECT_EQ(readText(portSettingsFile), written);

    // The player answers both questions once, wants no repeat and the transistor-level core.
    std::string edited = written;
    for (auto [from, to] : {std::pair{"sound_device = ask", "sound_device = fm"},
                            std::pair{"screen = ask", "screen\t=  640x480  "},
                            std::pair{"music_repeat = yes", "music_repeat=no"},
                            std::pair{"fm_core = own", "fm_core = nuked"}}) {
        ASSERT_NE(edited.find(from), std::string::npos);
        edited.replace(edited.find(from), std::string(from).size(), to);
    }
    writeText(portSettingsFile, edited);
    PortSettings mine;
    const PortSettingsLoad handEdited = loadPortSettings(mine);
    EXPECT_TRUE(handEdited.problems.empty());
    EXPECT_FALSE(handEdited.written);
    EXPECT_EQ(mine.soundDevice, 1);
    EXPECT_EQ(mine.screen, 2);
    EXPECT_FALSE(mine.musicRepeat);
    EXPECT_EQ(mine.fmCore, OplCore::Nuked);
    EXPECT_FALSE(mine.fullscreen);
    EXPECT_EQ(readText(portSettingsFile), edited);
}

TEST_F(PortSettingsFile, EachLineItCannotUseIsOneLineAndTheRestApplies) {
    struct Case {
        std::string line;    // between "sound_device = speaker" and "fm_core = nuked"
        std::string problem; // what the terminal is told
    };
    const Case cases[] = {
        {"colour = red",
         "cabrolix.cfg line 2: no setting is called 'colour' (music_repeat, sound_device, screen, fullscreen, "
         "integer_scale, fm_core); the line changes nothing"},
        {"Screen = 640x480",
         "cabrolix.cfg line 2: no setting is called 'Screen' (music_repeat, sound_device, screen, fullscreen, "
         "integer_scale, fm_core); the line changes nothing"},
        {"screen = 800x600",
         "cabrolix.cfg line 2: '800x600' is not a value of screen (ask, 320x200 or 640x480); ask is used"},
        {"screen =", "cabrolix.cfg line 2: '' is not a value of screen (ask, 320x200 or 640x480); ask is used"},
        {"fullscreen = true", "cabrolix.cfg line 2: 'true' is not a value of fullscreen (yes or no); no is used"},
        {"screen = 640x480 # mine",
         "cabrolix.cfg line 2: '640x480 # mine' is not a value of screen (ask, 320x200 or 640x480); ask is used"},
        {"fullscreen yes", "cabrolix.cfg line 2: 'fullscreen yes' is no \"name = value\"; it changes nothing"},
        // What the file holds reaches the terminal as text, never as its commands.
        {"screen = \x1b[2J\x07",
         "cabrolix.cfg line 2: '\\x1b[2J\\x07' is not a value of screen (ask, 320x200 or "
         "640x480); ask is used"},
        {"\x1b]0;title\x07", "cabrolix.cfg line 2: '\\x1b]0;title\\x07' is no \"name = value\"; it changes nothing"},
        // Set twice, the last value taken counts; a value not taken leaves the one before.
        {"sound_device = fm",
         "cabrolix.cfg line 2: sound_device is set again (first on line 1); the last value it takes is used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        PortSettings settings;
        std::vector<std::string> problems;
        readPortSettingsText("sound_device = speaker\n" + c.line + "\nfm_core = nuked\n", settings, problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0], c.problem);
        EXPECT_EQ(settings.soundDevice, c.line == "sound_device = fm" ? 1 : 2);
        EXPECT_EQ(settings.fmCore, OplCore::Nuked);
        EXPECT_EQ(settings.screen, 0);
    }
    // The value used instead is the one the setting ends with, a later line's included.
    PortSettings settings;
    std::vector<std::string> problems;
    readPortSettingsText("screen = big\r\nscreen = 320x200\r\n", settings, problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0],
              "cabrolix.cfg line 1: 'big' is not a value of screen (ask, 320x200 or 640x480); 320x200 is used");
    EXPECT_EQ(settings.screen, 1); // lines ended the Windows way read the same
    // A file that goes wrong everywhere tells a few lines and how many more there were.
    std::string garbage;
    for (int i = 0; i < 50; ++i) garbage += "nonsense\n";
    problems.clear();
    readPortSettingsText(garbage, settings, problems);
    ASSERT_EQ(problems.size(), 9u);
    EXPECT_EQ(problems.back(), "cabrolix.cfg: 42 more lines it could not use");
}

TEST_F(PortSettingsFile, TheGameAddsWhatTheFileLacksAndKeepsEverythingItHolds) {
    // An editor's byte-order mark, the player's comments, an unknown line, a value not taken and
    // no line ending at its end; four settings missing.
    const std::string mine = "\xEF\xBB\xBF# my settings\nsound_device = fm\n\n  # big screen please\nscreen = huge\n"
                             "volume = 11\r\nfullscreen = yes";
    writeText(portSettingsFile, mine);
    PortSettings settings;
    const PortSettingsLoad load = loadPortSettings(settings);
    EXPECT_TRUE(load.written);
    EXPECT_EQ(load.problems.size(), 2u); // the value not taken and the unknown line
    EXPECT_EQ(settings.soundDevice, 1);
    EXPECT_TRUE(settings.fullscreen);
    const std::string rewritten = readText(portSettingsFile);
    ASSERT_EQ(rewritten.substr(0, mine.size()), mine);
    EXPECT_EQ(rewritten.substr(mine.size(), 2), "\n\n");
    // Read again: the same settings and the same two lines told, and nothing more to add.
    PortSettings again;
    const PortSettingsLoad second = loadPortSettings(again);
    EXPECT_FALSE(second.written);
    EXPECT_EQ(second.problems, load.problems);
    for (const PortSettingInfo& setting : portSettingList())
        EXPECT_EQ(portSettingValue(again, setting), portSettingValue(settings, setting)) << setting.name;
    EXPECT_EQ(readText(portSettingsFile), rewritten);
    // An empty file is one the game has still to write.
    writeText(portSettingsFile, "");
    PortSettings fresh;
    EXPECT_TRUE(loadPortSettings(fresh).written);
    EXPECT_EQ(readText(portSettingsFile), completedPortSettingsText("", PortSettings{}));
}

TEST_F(PortSettingsFile, AFileTooLargeToBeSettingsIsNeitherReadNorWritten) {
    const std::string huge(largestPortSettingsFile + 1, '#');
    writeText(portSettingsFile, huge);
    PortSettings settings;
    settings.screen = 2;
    const PortSettingsLoad load = loadPortSettings(settings);
    EXPECT_FALSE(load.written);
    ASSERT_EQ(load.problems.size(), 1u);
    EXPECT_EQ(load.problems[0],
              "cabrolix.cfg is 65537 bytes, more than a settings file holds (65536); the defaults are used");
    EXPECT_EQ(settings.screen, 2);
    EXPECT_EQ(readText(portSettingsFile), huge);
}

} // namespace
