// The program's options: what each line asks for, and the one-line error for anything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_line.h"

namespace {

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Checks how a list of arguments becomes an action, a set of options and an error text. Each test
// passes only the arguments a player would type; this helper puts the program name in front, since
// parseCommandLine takes the usual argc and argv, and works on its own copy of the list.
CommandLine parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "cabrolix");
    return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// The settings a command line leaves for the run, over those a settings file gave.
PortSettings settingsAfter(const CommandLine& line, PortSettings fromFile = {}) {
    applyCommandLine(line, fromFile);
    return fromFile;
}

TEST(CommandLineTest, OptionsSetTheWindowTheSoundAndTheRepeat) {
    struct Case {
        std::vector<const char*> arguments;
        LaunchAction action;
        bool fullscreen, integerScale, sound, musicRepeat;
    };
    const Case cases[] = {
        {{}, LaunchAction::Play, false, false, true, true}, // the defaults stay as they were
        {{"--fullscreen", "--integer-scale", "--no-sound"}, LaunchAction::Play, true, true, false, true},
        {{"--fullscreen", "--window"}, LaunchAction::Play, false, false, true, true}, // the later one wins
        {{"--window", "--fullscreen"}, LaunchAction::Play, true, false, true, true},
        {{"--no-music-repeat"}, LaunchAction::Play, false, false, true, false},
        {{"--no-music-repeat", "--music-repeat"}, LaunchAction::Play, false, false, true, true},
        {{"--no-sound", "--version"}, LaunchAction::Version, false, false, false, true},
        {{"--version", "--help"}, LaunchAction::Help, false, false, true, true},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.arguments);
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
        EXPECT_EQ(line.action, c.action);
        const PortSettings settings = settingsAfter(line);
        EXPECT_EQ(settings.fullscreen, c.fullscreen);
        EXPECT_EQ(settings.integerScale, c.integerScale);
        EXPECT_EQ(line.sound, c.sound);
        EXPECT_EQ(settings.musicRepeat, c.musicRepeat);
        EXPECT_TRUE(line.error.empty());
    }
    // An option changes the file's setting for the run; one not given leaves it as the file says.
    PortSettings fromFile;
    fromFile.fullscreen = true;
    fromFile.musicRepeat = false;
    fromFile.integerScale = true;
    const PortSettings run = settingsAfter(parse({"--window"}), fromFile);
    EXPECT_FALSE(run.fullscreen);
    EXPECT_FALSE(run.musicRepeat);
    EXPECT_TRUE(run.integerScale);
}

TEST(CommandLineTest, AValueFollowsItsOptionOrAnEqualsSign) {
    struct Case {
        std::vector<const char*> arguments;
        int32_t soundDevice, screen;
        OplCore core;
    };
    // As a settings file left them: the PC speaker, the questions' screen, the nuked core.
    PortSettings fromFile;
    fromFile.soundDevice = 2;
    fromFile.fmCore = OplCore::Nuked;
    const Case cases[] = {
        {{}, 2, 0, OplCore::Nuked},
        {{"--sound", "fm", "--screen", "640x480"}, 1, 2, OplCore::Nuked},
        {{"--sound=fm", "--screen=320x200", "--fm-core=own"}, 1, 1, OplCore::Own},
        {{"--fm-core", "own", "--fullscreen", "--screen", "640x480"}, 2, 2, OplCore::Own},
        {{"--screen=640x480", "--screen", "320x200"}, 2, 1, OplCore::Nuked}, // the later one wins
        {{"--sound", "ask"}, 0, 0, OplCore::Nuked},                          // the question again, this once
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.arguments);
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
        ASSERT_EQ(line.action, LaunchAction::Play) << line.error;
        const PortSettings run = settingsAfter(line, fromFile);
        EXPECT_EQ(run.soundDevice, c.soundDevice);
        EXPECT_EQ(run.screen, c.screen);
        EXPECT_EQ(run.fmCore, c.core);
    }
}

TEST(CommandLineTest, AMissingOrUnknownValueIsOneLineNamingTheOptionAndItsValues) {
    struct Case {
        std::vector<const char*> arguments;
        const char *option, *values;
    };
    const Case cases[] = {
        {{"--fm-core"}, "'--fm-core'", "own or nuked"},
        {{"--fm-core="}, "'--fm-core'", "own or nuked"},
        {{"--fm-core", "opl3"}, "'--fm-core'", "own or nuked"},
        {{"--fm-core=Own"}, "'--fm-core'", "own or nuked"},
        {{"--fm-core", ""}, "'--fm-core'", "own or nuked"},
        {{"--fm-core", "--help"}, "'--fm-core'", "own or nuked"}, // what follows the option is its value
        {{"--screen"}, "'--screen'", "ask, 320x200 or 640x480"},
        {{"--screen", "800x600"}, "'--screen'", "ask, 320x200 or 640x480"},
        {{"--screen=640X480"}, "'--screen'", "ask, 320x200 or 640x480"},
        {{"--sound"}, "'--sound'", "ask, fm or speaker"},
        {{"--sound=adlib"}, "'--sound'", "ask, fm or speaker"},
        {{"--sound", "fm\n\x1b[2J"}, "'--sound'", "ask, fm or speaker"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.arguments);
        SCOPED_TRACE(c.arguments.back());
        EXPECT_EQ(line.action, LaunchAction::Error);
        EXPECT_NE(line.error.find(c.option), std::string::npos) << line.error;
        EXPECT_NE(line.error.find(c.values), std::string::npos) << line.error;
        // Whatever the value holds, the terminal gets one line of plain text.
        EXPECT_EQ(line.error.find_first_of("\n\x1b"), std::string::npos) << line.error;
    }
    // A word that only begins like an option is no option of its own.
    EXPECT_NE(parse({"--soundtrack"}).error.find("unknown option '--soundtrack'"), std::string::npos);
}

TEST(CommandLineTest, AnythingElseIsOneLineNamingIt) {
    for (const char* wrong : {"--fullscreen=1", "-x", "career1.sav", "--HELP"}) {
        // The wrong word stands between two valid options, so a later --help must not replace the
        // error.
        const CommandLine line = parse({"--fullscreen", wrong, "--help"});
        EXPECT_EQ(line.action, LaunchAction::Error) << wrong;
        EXPECT_NE(line.error.find(std::string("'") + wrong + "'"), std::string::npos) << line.error;
        EXPECT_EQ(line.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, TheArgumentIsQuotedAsPlainTextAndALongOneIsCut) {
    const std::string aLot(100000, 'a');
    struct Case {
        std::string argument, shown;
    };
    const Case cases[] = {
        // Control characters would act on the terminal: a new line, a colour, a title, a bell.
        {"--x\nrm -rf", "'--x\\nrm -rf'"},
        {"--\x1b[31mred\x1b]0;title\x07", "'--\\x1b[31mred\\x1b]0;title\\x07'"},
        {"-\t\r\x7f", "'-\\t\\r\\x7f'"},
        {"--it's\\", "'--it\\'s\\\\'"},
        // Text in UTF-8 stays as it is; stray bytes and the upper half's controls do not.
        {"--gr\xc3\xb6\xc3\x9f"
         "e",
         "'--gr\xc3\xb6\xc3\x9f"
         "e'"},
        {"--\xc2\x9b"
         "2J\xff\xc3",
         "'--\\xc2\\x9b"
         "2J\\xff\\xc3'"},
        {"--" + aLot, "'--" + std::string(62, 'a') + "'... (100002 bytes in all)"},
        // The cut falls between two escapes, never inside one.
        {std::string(40, '\n'), "'" + repeated("\\n", 32) + "'... (40 bytes in all)"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse({c.argument.c_str()});
        ASSERT_EQ(line.action, LaunchAction::Error);
        const char* kind = c.argument.starts_with("-") ? "unknown option " : "unexpected argument ";
        EXPECT_EQ(line.error, std::string("cabrolix: ") + kind + c.shown + " (try 'cabrolix --help')");
    }
}

TEST(CommandLineTest, TheDemoOptionsTakeTheirFileEitherWay) {
    struct Case {
        std::vector<const char*> arguments;
        DemoAction demo;
        const char* file;
        bool paced;
    };
    const Case cases[] = {
        {{}, DemoAction::None, "", true},
        {{"--record", "my drive.demo"}, DemoAction::Record, "my drive.demo", true},
        {{"--playdemo=a.demo", "--fullscreen"}, DemoAction::Play, "a.demo", true},
        {{"--timedemo", "--fullscreen"}, DemoAction::Time, "--fullscreen", false}, // the next word is the file
        {{"--timedemo=x=y"}, DemoAction::Time, "x=y", false},
        {{"--timedemo", "a", "--record", "b"}, DemoAction::Record, "b", true}, // the later one wins
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.arguments);
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
        EXPECT_EQ(line.action, LaunchAction::Play) << line.error;
        EXPECT_EQ(line.demo, c.demo);
        EXPECT_EQ(line.demoFile, c.file);
        EXPECT_EQ(line.paced, c.paced);
    }
    struct Wrong {
        std::vector<const char*> arguments;
        const char* error;
    };
    const Wrong wrong[] = {
        {{"--record"}, "cabrolix: option '--record' needs a value: a file to record the first drive into"},
        {{"--playdemo="}, "cabrolix: unknown value '' for option '--playdemo' (a demo file)"},
        {{"--timedemo"}, "cabrolix: option '--timedemo' needs a value: a demo file"},
    };
    for (const Wrong& c : wrong) {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action, LaunchAction::Error);
        EXPECT_EQ(line.error, c.error);
    }
    // An option that only starts like one of them is no demo option.
    EXPECT_EQ(parse({"--recorder"}).action, LaunchAction::Error);
}

} // namespace
