// Start-up in text mode: the banner, the free-memory line, the two device questions and the tick.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>
#include "platform/devices/cmos_clock.h"
#include "platform/devices/interrupt_controllers.h"
#include "platform/headless/headless.h"
#include "platform/machine.h"
#include "render/screen.h"
#include "shell/program_clock.h"
#include "shell/startup.h"
#include "sound/sound_state.h"
#include "test_game.h"

namespace {
// Takes the program from its text banner through the sound and graphics questions to an open
// screen, then runs the whole program and its clock interrupt. Keys are scripted in virtual time
// before runDeviceSelection is called, because that call returns only once both answers are in; a
// time limit or a closed window leaves it by an exception instead. The results are read from
// console cells, sound channels and the Screen record. Tests that open several screens reset the
// machine and replace the record between runs, so no answer carries over.
constexpr int32_t keyOne = 2;
constexpr int32_t keyTwo = 3;
constexpr int32_t fmTone = 2;
constexpr int32_t speaker = 5;

class StartUp : public ::testing::Test, public TestGame {
protected:
    void SetUp() override { headless::reset(); }
    void TearDown() override {
        if (screen.backBuffer != nullptr) destroyImage(screen.backBuffer);
        headless::reset();
    }
};

TEST(FreeMemoryLine, KilobytesRoundHalfToEven) {
    // 1536 bytes are 1.5 KB and 2560 are 2.5 KB, and both give 2, the even neighbour; 512 bytes,
    // half a KB, go to 0. The last case is 64 GB, more bytes than 32 bits can count.
    const std::pair<uint64_t, const char*> cases[] = {
        {1048576, "1024 Kbytes free"},
        {1536, "2 Kbytes free"},
        {2560, "2 Kbytes free"},
        {1535, "1 Kbytes free"},
        {512, "0 Kbytes free"},
        {0, "0 Kbytes free"},
        {uint64_t{64} << 30, "67108864 Kbytes free"},
    };
    for (auto [bytes, text] : cases) EXPECT_EQ(freeMemoryText(bytes), text) << bytes;
}

TEST_F(StartUp, BannerAndFreeMemoryOpenTheTextScreen) {
    printStartupLines();
    EXPECT_EQ(headless::rowText(1).substr(0, 21), "Cabrolix version 1.2 ");
    // The host's free memory moves between two readings, so only the form is checked.
    EXPECT_THAT(headless::rowText(2), testing::MatchesRegex("[1-9][0-9]* Kbytes free *"));
}

// What the sound question leaves on the console: the frame, its shadow and the three lines.
struct ExpectedCell {
    uint8_t character;
    uint8_t foreground;
    uint8_t background;
};

// Works out one cell from its position, with rows and columns counted from 1. The order of the
// tests matters: the shadow lies outside the frame and would otherwise count as untouched, and the
// corners must come before the edges they belong to.
ExpectedCell soundQuestionCell(int32_t row, int32_t column) {
    const ExpectedCell untouched{' ', 7, 0};
    auto textCell = [&](const char* text, uint8_t colour) -> ExpectedCell {
        // Text starts in column 23, so column 25 shows character 2. Columns before or after the
        // text fall through to a blank in the frame's own colours.
        int32_t at = column - 23;
        if (at >= 0 && at < static_cast<int32_t>(std::string(text).size())) {
            return {static_cast<uint8_t>(text[at]), colour, 1};
        }
        return {' ', 14, 1};
    };
    // The shadow is the frame moved one row down and one column right: this row covers its bottom,
    // and the next test covers its right side.
    if (row == 14 && column >= 21 && column <= 61) return {176, 1, 0};
    if (column == 61 && row >= 7 && row <= 13) return {176, 1, 0};
    if (row < 6 || row > 13 || column < 20 || column > 60) return untouched;
    bool top = row == 6, bottom = row == 13, left = column == 20, right = column == 60;
    // These codes are the double-line box characters of the PC's code page 437.
    if (top && left) return {201, 14, 1};
    if (top && right) return {187, 14, 1};
    if (bottom && left) return {200, 14, 1};
    if (bottom && right) return {188, 14, 1};
    if (top || bottom) return {205, 14, 1};
    if (left || right) return {186, 14, 1};
    if (row == 8) return textCell("Please select a sound device", 15);
    if (row == 10) return textCell("1. Adlib/Sound Blaster compatible", 7);
    if (row == 11) return textCell("2. PC Speaker", 7);
    return {' ', 14, 1};
}

TEST_F(StartUp, TheSoundQuestionIsDrawnInItsFrameAndWaitsForAKey) {
    headless::setTimeLimit(2.0);
    // No key is scripted, so the question can only end by the time limit. The exception leaves the
    // console as it was drawn, ready to be compared.
    EXPECT_THROW(runDeviceSelection(*game), headless::TimeLimitReached);
    for (int32_t row = 1; row <= 25; ++row) {
        for (int32_t column = 1; column <= 80; ++column) {
            ConsoleCell cell = headless::cell(row, column);
            ExpectedCell expected = soundQuestionCell(row, column);
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            // ASSERT stops at the first wrong cell; a frame off by one column would otherwise
            // report hundreds of them.
            ASSERT_EQ(cell.character, expected.character);
            ASSERT_EQ(cell.foreground, expected.foreground);
            ASSERT_EQ(cell.background, expected.background);
        }
    }
}

TEST_F(StartUp, TheGraphicsQuestionReplacesTheSoundLines) {
    // Answers only the sound question, so the time limit strikes while the graphics question is
    // waiting.
    headless::tapKeyAt(0.1, keyOne);
    headless::setTimeLimit(2.0);
    EXPECT_THROW(runDeviceSelection(*game), headless::TimeLimitReached);
    // \xBA is 186, the frame's side. The 41 characters span the full frame, columns 20 to 60;
    // substr counts from 0 and therefore starts at 19.
    std::string frameRow = "\xBA  Please select a graphics mode" + std::string(8, ' ') + "\xBA";
    EXPECT_EQ(headless::rowText(8).substr(19, 41), frameRow);
    // 14 characters and 19 blanks make 33, the length of the Adlib line that stood here, so
    // leftovers of the longer text would be noticed.
    std::string vgaLine = "1. VGA 320x200" + std::string(19, ' ');
    EXPECT_EQ(headless::rowText(10).substr(22, 33), vgaLine);
    EXPECT_EQ(headless::rowText(11).substr(22, 22), "2. SVGA 640x480 (SLOW)");
    // Column 39 is the opening bracket, 40 to 43 are the letters of SLOW, each in its own colour,
    // and 44 is the closing bracket. Column 45 lies past the text and has the frame's colour.
    const std::pair<int32_t, uint8_t> colours[] = {
        {23, 7}, {39, 7}, {40, 11}, {41, 12}, {42, 13}, {43, 14}, {44, 7}, {45, 14}};
    for (auto [column, colour] : colours) {
        EXPECT_EQ(headless::cell(11, column).foreground, colour) << column;
        EXPECT_EQ(headless::cell(11, column).background, 1) << column;
    }
    EXPECT_EQ(headless::cell(8, 23).foreground, 15);
    EXPECT_EQ(headless::cell(10, 40).foreground, 7);
    EXPECT_EQ(headless::cell(10, 40).background, 1);
}

struct Answers {
    // Keys that go down at the same moment, to show which one wins when both are held.
    std::vector<int32_t> soundKeys;
    int32_t graphicsKey;
    int32_t device;
    int32_t width, height, mode;
};

TEST_F(StartUp, TheAnswersSetUpSoundAndOpenTheChosenScreen) {
    const Answers cases[] = {
        {{keyOne}, keyOne, fmTone, 320, 200, 3},
        {{keyTwo}, keyTwo, speaker, 640, 480, 4},
        {{keyOne, keyTwo}, keyTwo, fmTone, 640, 480, 4}, // both together: "1" is tested first
        {{keyTwo}, keyOne, speaker, 320, 200, 3},
    };
    for (const Answers& c : cases) {
        headless::reset();
        // Held for 0.2 s, the sound keys are up again at 0.3, well before the graphics key at 0.5.
        // A key still down would hold up the second question.
        for (int32_t key : c.soundKeys) headless::tapKeyAt(0.1, key, 0.2);
        headless::tapKeyAt(0.5, c.graphicsKey);
        headless::setTimeLimit(5.0);
        runDeviceSelection(*game);
        SCOPED_TRACE(testing::Message() << "graphics key " << c.graphicsKey);
        EXPECT_EQ(sound.channels[1].device, c.device);
        EXPECT_EQ(screen.width, c.width);
        EXPECT_EQ(screen.height, c.height);
        EXPECT_EQ(screen.mode, c.mode);
        EXPECT_NE(screen.backBuffer, nullptr);
        destroyImage(screen.backBuffer);
        // A fresh record keeps the next case from passing on the size and mode left by this one.
        screen = Screen{};
    }
}

TEST_F(StartUp, HoldingOneThroughBothQuestionsWaitsForASecondPress) {
    headless::pressKeyAt(0.1, keyOne);
    headless::releaseKeyAt(1.0, keyOne);
    headless::pressKeyAt(1.5, keyTwo);
    headless::setTimeLimit(5.0);
    runDeviceSelection(*game);
    EXPECT_EQ(sound.channels[1].device, fmTone);
    // Mode 4 can only come from "2". Had the held "1" counted again, the screen would have opened
    // in mode 3 long before 1.5 s.
    EXPECT_EQ(screen.mode, 4); // the held "1" did not answer the graphics question
    EXPECT_GE(headless::nowSeconds(), 1.5);
}

TEST_F(StartUp, ClosingTheWindowDuringTheQuestionsEndsTheProgram) {
    struct Case {
        const char* during;
        bool holdOne; // "1" held down answers the sound question, then the wait for its release runs
    };
    for (const Case& c : {Case{"the sound question", false}, Case{"the wait for the key to go up", true}}) {
        SCOPED_TRACE(c.during);
        headless::reset();
        // Pressed at once rather than at a scripted time, so the key is already down when the
        // question first looks.
        if (c.holdOne) headless::pressKey(keyOne);
        headless::requestClose();
        headless::setTimeLimit(30.0);
        // Starts at a value other than the expected 0, so a normal return without an exit fails
        // the check below.
        int32_t code = -1;
        try {
            runDeviceSelection(*game);
        } catch (const headless::ProgramExit& exit) {
            code = exit.code;
        }
        EXPECT_EQ(code, 0);
        EXPECT_EQ(screen.backBuffer, nullptr) << "no graphics screen was opened";
    }
}

// Everything the questions leave behind: the console's cells, the sound set-up and the screen.
struct AfterQuestions {
    std::vector<ConsoleCell> cells;
    std::array<int32_t, 6> devices{};
    int32_t width = 0, height = 0, mode = 0;
    int8_t running = 0;
};

bool operator==(const AfterQuestions& a, const AfterQuestions& b) {
    auto sameCells = [](const ConsoleCell& x, const ConsoleCell& y) {
        return x.character == y.character && x.foreground == y.foreground && x.background == y.background;
    };
    // The form of std::equal with both ends compares the lengths as well, so a shorter list of
    // cells cannot pass as a match.
    return std::equal(a.cells.begin(), a.cells.end(), b.cells.begin(), b.cells.end(), sameCells) &&
           a.devices == b.devices && a.width == b.width && a.height == b.height && a.mode == b.mode &&
           a.running == b.running;
}

TEST_F(StartUp, AnswersGivenBeforehandAreTakenExactlyAsTheirKeysWouldBe) {
    struct Case {
        // 0 leaves a question to be asked; 1 and 2 stand for the keys of the same number.
        StartAnswers answers;
        int32_t soundKey, screenKey; // the keys that give the same answers
    };
    const Case cases[] = {
        {{1, 1}, keyOne, keyOne},
        {{2, 2}, keyTwo, keyTwo},
        {{1, 0}, keyOne, keyTwo}, // the screen still asked, and answered with "2"
        {{0, 1}, keyTwo, keyOne}, // the sound still asked
    };
    // Plays one start from a reset machine and returns a copy of what it left. The cells are read
    // before the next run's reset, and the values are copied before the Screen record is replaced.
    auto run = [this](const StartAnswers& answers, const std::vector<std::pair<double, int32_t>>& taps) {
        headless::reset();
        for (auto [at, key] : taps) headless::tapKeyAt(at, key, 0.2);
        headless::setTimeLimit(5.0);
        // Gives both runs the same starting flag, so a difference afterwards comes from the
        // questions.
        session.running = -1;
        runDeviceSelection(*game, answers);
        AfterQuestions after;
        for (int32_t row = 1; row <= 25; ++row)
            for (int32_t column = 1; column <= 80; ++column) after.cells.push_back(headless::cell(row, column));
        for (size_t n = 0; n < 6; ++n) after.devices[n] = sound.channels[n].device;
        after.width = screen.width;
        after.height = screen.height;
        after.mode = screen.mode;
        after.running = session.running;
        destroyImage(screen.backBuffer);
        screen = Screen{};
        return after;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "answers " << c.answers.device << ", " << c.answers.screen);
        // The reference run gets empty answers and so is asked both questions. The first key is up
        // at 0.3, and the second goes down at 0.6.
        const AfterQuestions byKeys = run({}, {{0.1, c.soundKey}, {0.6, c.screenKey}});
        std::vector<std::pair<double, int32_t>> stillAsked;
        // Only a question that is still asked gets its key; {1, 0} therefore scripts just the tap
        // at 0.6.
        if (c.answers.device == 0) stillAsked.push_back({0.1, c.soundKey});
        if (c.answers.screen == 0) stillAsked.push_back({0.6, c.screenKey});
        // run() resets the machine at its start and not at its end, so the time read below is how
        // long this run took.
        const AfterQuestions given = run(c.answers, stillAsked);
        EXPECT_TRUE(given == byKeys);
        // Both answers given, nothing waits for a key.
        if (stillAsked.empty()) EXPECT_LT(headless::nowSeconds(), 0.05);
    }
}

// Runs the whole program in a run folder of its own (beside the build's data, with this
// cabrolix.cfg) until virtual time runs out.
struct ProgramRun {
    uint64_t presents = 0;
    int32_t width = 0, height = 0;
    std::string written; // cabrolix.cfg after the start
};

// Builds the folder layout the game expects, runs gameMain until the time limit, collects the
// results, then puts the working folder back. An empty portSettings means that no settings file
// exists, as on a first start.
ProgramRun runProgram(const std::string& portSettings, std::vector<const char*> arguments, double seconds) {
    const std::filesystem::path top =
        std::filesystem::temp_directory_path() / ("cabrolix-startup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(top);
    std::filesystem::create_directories(top / "run");
    // The game looks for ../data from its run folder. The link target is made absolute here, while
    // the test's own working folder still applies.
    std::filesystem::create_directory_symlink(std::filesystem::absolute("../data"), top / "data");
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(top / "run");
    if (!portSettings.empty()) std::ofstream(portSettingsFile) << portSettings;
    headless::reset();
    headless::setTimeLimit(seconds);
    arguments.insert(arguments.begin(), "cabrolix");
    // Follows the convention for argv: the program name first and a null pointer last. The null is
    // not counted, so one option gives a vector of 3 and an argc of 2.
    arguments.push_back(nullptr);
    std::unique_ptr<Game> game = makeGame();
    try {
        // The const is cast away only to fit the usual signature of main.
        gameMain(static_cast<int>(arguments.size()) - 1, const_cast<char**>(arguments.data()), *game);
    } catch (const headless::TimeLimitReached&) {}
    // Counts and frame size must be read before the reset below, and the file before its folder is
    // removed.
    ProgramRun run;
    run.presents = headless::presentCount();
    run.width = headless::lastFrame().width;
    run.height = headless::lastFrame().height;
    std::ifstream in(portSettingsFile, std::ios::binary);
    run.written.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::current_path(home);
    // remove_all deletes the link itself and does not follow it, so the build's data stays.
    std::filesystem::remove_all(top);
    headless::reset();
    return run;
}

TEST(ProgramStart, APlayerWhoseSettingsAnswerBothQuestionsLandsOnTheOpening) {
    const ProgramRun answered = runProgram("sound_device = fm\nscreen = 640x480\n", {}, 3.0);
    // Presented frames mean the program got past both questions into graphics without a key.
    EXPECT_GT(answered.presents, 10u); // the opening, with no key pressed
    EXPECT_EQ(answered.width, 640);
    EXPECT_EQ(answered.height, 480);
    // The game added the settings the player left out, under the player's own lines.
    EXPECT_TRUE(answered.written.starts_with("sound_device = fm\nscreen = 640x480\n\n# ")) << answered.written;
    EXPECT_NE(answered.written.find("\nfm_core = own\n"), std::string::npos);
    // The command line changes the answer for one run, and leaves the file as it was.
    const ProgramRun smaller = runProgram("sound_device = fm\nscreen = 640x480\n", {"--screen=320x200"}, 3.0);
    EXPECT_EQ(smaller.width, 320);
    // The file still says 640x480 although this run was shown at 320 wide.
    EXPECT_EQ(smaller.written, answered.written);
    // A first start asks, and writes the whole file with both questions to ask.
    const ProgramRun first = runProgram("", {}, 3.0);
    // The questions are drawn on the text console, which presents no frames, so 0 shows that the
    // program is still asking.
    EXPECT_EQ(first.presents, 0u);
    EXPECT_NE(first.written.find("\nsound_device = ask\n"), std::string::npos);
    EXPECT_NE(first.written.find("\nscreen = ask\n"), std::string::npos);
}

TEST_F(StartUp, TheTickRunsAt1024HzBetweenInstallAndUninstall) {
    // Another test in this process may have left the tick running. It is taken out first, so that
    // the vector saved below is the one from before installation, and put back at the end.
    const bool installedAlready = programTickInstalled();
    if (installedAlready) uninstallProgramTick();
    // Interrupt 0x70 is where a PC delivers IRQ 8, the real-time clock.
    InterruptHandler previous = getInterruptVector(0x70);
    installProgramTick();
    EXPECT_TRUE(programTickInstalled());
    EXPECT_NE(getInterruptVector(0x70), previous);
    EXPECT_EQ(cmosPeriodicRate(), 1024);
    // IRQ 8 is the first line of the second controller; a clear mask bit lets it through.
    EXPECT_EQ(picMask(1) & 1, 0);
    const FrameTimer& clock = programClock();
    int64_t ticks = clock.tickCount;
    // An interrupt from the second controller passes through the first, so both need an
    // end-of-interrupt for each tick. A missing one would hold back later interrupts.
    uint64_t slaveEoi = picEndOfInterruptCount(1), masterEoi = picEndOfInterruptCount(0);
    headless::advanceSeconds(1.0);
    EXPECT_EQ(clock.tickCount - ticks, 1024);
    EXPECT_EQ(picEndOfInterruptCount(1) - slaveEoi, 1024u);
    EXPECT_EQ(picEndOfInterruptCount(0) - masterEoi, 1024u);

    uninstallProgramTick();
    EXPECT_FALSE(programTickInstalled());
    EXPECT_EQ(getInterruptVector(0x70), previous);
    EXPECT_EQ(cmosPeriodicRate(), 0);
    // Rate 6 divides the 32768 Hz clock by 32, which gives 1024 Hz. Uninstalling stops the
    // interrupt without touching these bits.
    EXPECT_EQ(cmosRegister(0x0A) & 0x0F, 6); // the rate is left as it was set
    ticks = clock.tickCount;
    headless::advanceSeconds(0.5);
    // Half a second would have added 512 ticks had the interrupt still been running.
    EXPECT_EQ(clock.tickCount, ticks);
    if (installedAlready) installProgramTick();
}
} // namespace
