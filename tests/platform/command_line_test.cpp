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

CommandLine parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "cabrolix");
    return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLineTest, OptionsSetTheWindowAndTheSound) {
    struct Case {
        std::vector<const char*> arguments;
        LaunchAction action;
        bool fullscreen, integerScale, sound;
    };
    const Case cases[] = {
        {{}, LaunchAction::Play, false, false, true}, // the defaults stay as they were
        {{"--fullscreen", "--integer-scale", "--no-sound"}, LaunchAction::Play, true, true, false},
        {{"--fullscreen", "--window"}, LaunchAction::Play, false, false, true}, // the later one wins
        {{"--window", "--fullscreen"}, LaunchAction::Play, true, false, true},
        {{"--no-sound", "--version"}, LaunchAction::Version, false, false, false},
        {{"--version", "--help"}, LaunchAction::Help, false, false, true},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.arguments);
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.options.fullscreen, c.fullscreen);
        EXPECT_EQ(line.options.integerScale, c.integerScale);
        EXPECT_EQ(line.options.sound, c.sound);
        EXPECT_TRUE(line.error.empty());
    }
}

TEST(CommandLineTest, TheFmCoreIsNamedAfterTheOptionOrAfterAnEqualsSign) {
    struct Case {
        std::vector<const char*> arguments;
        OplCore core;
    };
    const Case cases[] = {
        {{}, OplCore::Own}, // the own core unless told otherwise
        {{"--fm-core", "nuked"}, OplCore::Nuked},
        {{"--fm-core=nuked", "--fullscreen"}, OplCore::Nuked},
        {{"--fm-core=nuked", "--fm-core", "own"}, OplCore::Own}, // the later one wins
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.arguments);
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
        EXPECT_EQ(line.action, LaunchAction::Play);
        EXPECT_EQ(line.options.fmCore, c.core);
    }
}

TEST(CommandLineTest, AMissingOrUnknownFmCoreIsOneLineNamingTheOptionAndTheCores) {
    const std::vector<std::vector<const char*>> wrong = {
        {"--fm-core"},
        {"--fm-core="},
        {"--fm-core", "opl3"},
        {"--fm-core=Own"},
        {"--fm-core", ""},
        {"--fm-core", "--help"}, // what follows the option is its name, whatever it looks like
    };
    for (const std::vector<const char*>& arguments : wrong) {
        const CommandLine line = parse(arguments);
        SCOPED_TRACE(arguments.back());
        EXPECT_EQ(line.action, LaunchAction::Error);
        EXPECT_NE(line.error.find("'--fm-core'"), std::string::npos) << line.error;
        EXPECT_NE(line.error.find("own or nuked"), std::string::npos) << line.error;
        EXPECT_EQ(line.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, AnythingElseIsOneLineNamingIt) {
    for (const char* wrong : {"--fullscreen=1", "-x", "career1.sav", "--HELP"}) {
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
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.arguments);
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
        EXPECT_EQ(line.action, LaunchAction::Play) << line.error;
        EXPECT_EQ(line.demo, c.demo);
        EXPECT_EQ(line.demoFile, c.file);
        EXPECT_EQ(line.options.paced, c.paced);
    }
    struct Wrong {
        std::vector<const char*> arguments;
        const char* error;
    };
    const Wrong wrong[] = {
        {{"--record"}, "cabrolix: option '--record' needs a file"},
        {{"--playdemo="}, "cabrolix: option '--playdemo' needs a file"},
        {{"--timedemo", ""}, "cabrolix: option '--timedemo' needs a file"},
        {{"--record", "a", "--playdemo", "b"},
         "cabrolix: only one of --record, --playdemo and --timedemo can be given"},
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
