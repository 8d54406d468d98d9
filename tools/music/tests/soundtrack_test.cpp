// The soundtrack: scores are read right or refused naming their line, the same score always
// gives the same file, and the built tracks are what the CD drive and a listener need.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>
#include "music/master.h"
#include "music/score.h"
#include "music/sequence.h"
#include "music/soundtrack.h"
#include "platform/devices/virtual_cd_drive.h"

namespace {

namespace fs = std::filesystem;

const char* header = "title Test\ntempo 120\n";

Score parse(const std::string& body) { return parseScore(header + body, "test.score"); }

// One small score exercises the notation: "-" lengthens the note before it, "." is a rest, "!"
// accents, an apostrophe softens, and a chord in brackets becomes several notes on the same step.
TEST(ScoreReading, NotesChordsHoldsAccentsAndDrums) {
    const Score score = parse("inst keys 5 pan -50\n"
                              "inst kit drums kit 26\n"
                              "pat line keys 4\n"
                              "  C4 - E4! . | (Am7)3 - - Bb2'\n"
                              "pat beat kit 4\n"
                              "  kick X . o x\n"
                              "sec s 2 : line beat\n"
                              "form s s\n");
    ASSERT_EQ(score.instruments.size(), 2u);
    EXPECT_EQ(score.instruments[0].pan, -50);
    EXPECT_TRUE(score.instruments[1].drums);
    EXPECT_EQ(score.instruments[1].program, 26);
    const Pattern& line = score.patterns.at("line");
    EXPECT_EQ(line.bars, 2);
    struct Expected {
        int32_t step, length, key, velocity;
    };
    // Eight steps at four to the bar make two bars. "C4 -" is key 60 for two steps. "(Am7)3 - -"
    // starts at step 4, holds for three steps and expands to 57, 60, 64 and 67. "Bb2'" is key 46
    // on step 7, at velocity 62 instead of the plain 88.
    const std::vector<Expected> expected = {
        {0, 2, 60, 88},
        {2, 1, 64, 112},
        {4, 3, 57, 88},
        {4, 3, 60, 88},
        {4, 3, 64, 88},
        {4, 3, 67, 88},
        {7, 1, 46, 62},
    };
    ASSERT_EQ(line.notes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(line.notes[i].step, expected[i].step) << i;
        EXPECT_EQ(line.notes[i].length, expected[i].length) << i;
        EXPECT_EQ(line.notes[i].key, expected[i].key) << i;
        EXPECT_EQ(line.notes[i].velocity, expected[i].velocity) << i;
    }
    const Pattern& beat = score.patterns.at("beat");
    // Four steps give three notes, since the rest produces none. That makes notes[1] the soft "o"
    // from step 2, at velocity 58 against 120 for the capital "X".
    ASSERT_EQ(beat.notes.size(), 3u);
    EXPECT_EQ(beat.notes[0].key, 36);
    EXPECT_EQ(beat.notes[0].velocity, 120);
    EXPECT_EQ(beat.notes[1].velocity, 58);
}

TEST(ScoreReading, MistakesAreRefusedNamingTheLine) {
    const std::string inst = "inst keys 5\n";
    const struct {
        std::string body;
        std::string message;
    } cases[] = {
        {inst + "pat p keys 4\n  C4 D4 E4 | F4 G4 A4 B4\nsec s 1 : p\nform s\n",
         "test.score:5: bar 1 holds 3 steps, not 4"},
        {inst + "pat p keys 4\n  C4 D4 E4 F4 G4\nsec s 1 : p\nform s\n", "test.score:5: bar 1 holds 5 steps"},
        {inst + "pat p keys 4\n  - C4 D4 E4\nsec s 1 : p\nform s\n", "test.score:5: \"-\" holds nothing at step 1"},
        {inst + "pat p keys 4\n  C4 H4 . .\nsec s 1 : p\nform s\n", "test.score:5: cannot read the note \"H4\""},
        {inst + "pat p keys 4\n  (Cxyz) . . .\nsec s 1 : p\nform s\n", "unknown chord \"(Cxyz)\""},
        {"inst kit drums\npat p kit 4\n  cymbal x . . .\nsec s 1 : p\nform s\n",
         "test.score:5: unknown drum \"cymbal\""},
        {inst + "pat p piano 4\n  C4 . . .\n", "test.score:4: pattern p plays unknown instrument piano"},
        {inst + "pat p keys 4\n  C4 . . .\nsec s 1 : q\nform s\n", "section s plays unknown pattern q"},
        {inst + "pat p keys 4\n  C4 . . .\nsec s 1 : p\nform s t\n", "the form names unknown section t"},
        {inst + "pat p keys 4\n  C4 . . .\nsec s 1 : p\n", "the score has no form line"},
        {inst + "pat p keys 4\nsec s 1 : p\nform s\n", "test.score:4: pattern p has no notes"},
        {"inst keys 200\n", "test.score:3: programs are numbered 1 to 128"},
        {inst + "tempo fast\n", "test.score:4: \"fast\" is not a number"},
    };
    for (const auto& c : cases) {
        try {
            parse(c.body);
            // A non-fatal failure, so one wrongly accepted score does not hide the results of the
            // remaining cases.
            ADD_FAILURE() << "accepted:\n" << c.body;
        } catch (const ScoreError& error) {
            // A substring match, because some cases spell out the file and line while others check
            // just the wording.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << "said \"" << error.what() << "\", expected \"" << c.message << "\"";
        }
    }
}

// "human 0 0" removes the random timing and velocity, so times can be compared almost exactly. The
// 0.05 s subtracted throughout is the lead that sequenceScore leaves before the first note.
TEST(Sequencing, SwingRitardandoAndTheClosingFade) {
    Score score = parse("human 0 0\nswing 0.66\nfade 1\n"
                        "inst keys 5\n"
                        "pat p keys 8\n  C4 D4 . . . . . .\n"
                        "sec steady 1 : p\nsec slower 1 rit 0.5 : p\n"
                        "form steady slower\n");
    const Sequence sequence = sequenceScore(score);
    std::vector<double> ons;
    for (const MidiEvent& e : sequence.events) {
        if (e.kind == MidiEvent::NoteOn) ons.push_back(e.seconds - 0.05);
    }
    ASSERT_EQ(ons.size(), 4u);
    EXPECT_NEAR(ons[0], 0.0, 1e-9);
    // D4 is step 1 of 8, which is beat 0.5. Swing moves it to beat 0.66, and at half a second a
    // beat that is 0.33 s.
    EXPECT_NEAR(ons[1], 0.66 * 0.5, 1e-9); // the off-beat eighth, swung, at 120 beats a minute
    EXPECT_NEAR(ons[2], 2.0, 1e-9);
    // The ritardando stretches the second bar beyond the steady bar's two seconds.
    EXPECT_GT(sequence.endSeconds - 0.05 - 2.0, 2.5);
    // The form has two bars and the fade covers the last one, so it starts where bar 1, counted
    // from 0, begins: 2 s in. The ritardando does not move that point, because it stretches only
    // what follows the section's start.
    EXPECT_NEAR(sequence.fadeFromSeconds - 0.05, 2.0, 1e-9);
}

TEST(Sequencing, ALooseRepeatedKeyIsNeverCutByTheNoteBefore) {
    // Wide timing looseness on back-to-back repeats of one key: each note must end before the
    // next starts, or the synth would silence the new note with the old one's release.
    const Score score = parse("human 30 10\nseed 9\ninst keys 5\n"
                              "pat p keys 16\n  C4 - C4 - C4 C4 C4 - C4 - - C4 C4 C4 - -\n"
                              "sec s 8 : p\nform s\n");
    const Sequence sequence = sequenceScore(score);
    // Counts notes on minus notes off. With a single key in the score the count must stay at 0 or
    // 1: 2 would be an overlap, and -1 an off without its on. Offs sort before ons at equal times,
    // so notes that merely touch pass.
    int32_t sounding = 0, notes = 0;
    for (const MidiEvent& e : sequence.events) {
        sounding += e.kind == MidiEvent::NoteOn ? 1 : -1;
        notes += e.kind == MidiEvent::NoteOn ? 1 : 0;
        ASSERT_GE(sounding, 0);
        ASSERT_LE(sounding, 1) << "two C4s overlap at " << e.seconds << " s";
    }
    // The pattern strikes C4 nine times a bar, and the section repeats that one-bar pattern eight
    // times.
    EXPECT_EQ(notes, 8 * 9);
    // The same seed gives the same looseness.
    const Sequence again = sequenceScore(score);
    ASSERT_EQ(again.events.size(), sequence.events.size());
    for (size_t i = 0; i < again.events.size(); ++i) {
        // Exact equality is intended: each call to sequenceScore seeds fresh generators, so the
        // second run repeats the first draw for draw instead of continuing from it.
        ASSERT_EQ(again.events[i].seconds, sequence.events[i].seconds);
        ASSERT_EQ(again.events[i].velocity, sequence.events[i].velocity);
    }
}

// Reads the whole file in binary. A file that cannot be opened gives an empty vector, so callers
// check that the build succeeded before comparing.
std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A rate of 0 means the file could not be opened as Ogg Vorbis.
struct Decoded {
    int rate = 0;
    StereoBuffer audio;
};

// Decodes a whole file to float samples, always filling both channels of the buffer with the same
// number of frames.
Decoded decode(const std::string& path) {
    Decoded out;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        return out;
    }
    const vorbis_info* info = ov_info(&file, -1);
    out.rate = static_cast<int>(info->rate);
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        // Zero marks the end of the stream and a negative value an error. Both stop the loop,
        // keeping what was decoded so far.
        if (frames <= 0) break;
        // The sample pointers belong to the decoder and are good only until its next call, so the
        // frames are copied out right away. A read may return fewer than the 4096 frames asked
        // for.
        out.audio.left.insert(out.audio.left.end(), pcm[0], pcm[0] + frames);
        // A mono stream has no second channel, so its only one is copied to the right as well.
        out.audio.right.insert(
            out.audio.right.end(), pcm[info->channels > 1 ? 1 : 0], pcm[info->channels > 1 ? 1 : 0] + frames);
    }
    ov_clear(&file);
    return out;
}

// Gives each test an empty folder and deletes it afterwards. The process id in the name keeps test
// processes running at the same time apart, and clearing the folder first removes leftovers from
// an earlier process with the same id.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("cabrolix_music_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

using Builder = TempFolder;

// Builds one score twice under the same music number, which also fixes the stream's serial number,
// so the two files may differ in nothing but their path. The "human" line keeps the seeded
// looseness in play.
TEST_F(Builder, TheSameScoreGivesTheSameBytesAtTheTargetLoudness) {
    const std::string score = dir / "1_tiny.score";
    std::ofstream(score) << "title Tiny\ntempo 120\nhuman 10 10\n"
                            "inst keys 5 pan -60\ninst bass 34 pan 60\ninst kit drums\n"
                            "pat k keys 8\n  (Cmaj7)4 - - - E5 D5 C5 -\n"
                            "pat b bass 8\n  C2 - G2 - C2 - G1 -\n"
                            "pat d kit 8\n  kick x . . . x . . .\n  hat x x x x x x x x\n"
                            "sec s 2 : k b d\nform s\n";
    const std::string first = dir / "first.ogg", second = dir / "second.ogg";
    const PieceReport a = buildPiece(score, first, 1, CABROLIX_SOUNDFONT);
    const PieceReport b = buildPiece(score, second, 1, CABROLIX_SOUNDFONT);
    // Checked first and fatally: after a failed build the byte comparison and the loudness figures
    // would mean nothing.
    ASSERT_EQ(a.error, "");
    ASSERT_EQ(b.error, "");
    EXPECT_EQ(bytesOf(first), bytesOf(second));
    EXPECT_NEAR(a.loudness.integrated, targetLufs, 0.2);
    EXPECT_LE(a.loudness.truePeak, peakCeilingDb);
    // Two bars at 120 beats a minute, then the last notes ring out.
    EXPECT_GT(a.seconds, 4.0);
    EXPECT_LT(a.seconds, 4.0 + 3.5);
    // A missing score is reported through the error field, not thrown. Loading comes first in
    // buildPiece, so the existing first.ogg is not overwritten.
    EXPECT_EQ(buildPiece((dir / "missing.score").string(), first, 1, CABROLIX_SOUNDFONT).error,
              (dir / "missing.score").string() + ": cannot be read");
}

// What the game's CD drive makes of the built soundtrack: every music number has its track and
// the track after it, which is where the game reads the length of the last piece from.
TEST(BuiltSoundtrack, TheDriveTimesEveryPieceWithinItsBounds) {
    VirtualCdDrive drive;
    drive.load(CABROLIX_MUSIC_DIR);
    const std::vector<CdTrack> tracks = drive.tracks();
    ASSERT_GE(tracks.size(), 10u) << "tracks 2 to 10 in " << CABROLIX_MUSIC_DIR;
    for (int32_t music = 1; music <= 8; ++music) {
        // The list starts with track 1 at index 0, so index n holds track n + 1, the one music n
        // plays on. Music 8 also needs index 9, hence the minimum of ten tracks.
        const CdTrack& track = tracks[static_cast<size_t>(music)];
        const CdTrack& next = tracks[static_cast<size_t>(music + 1)];
        EXPECT_EQ(track.number, music + 1);
        // Track starts are counted in sectors. A piece's length is the distance to the next
        // track's start, so the last piece can be timed only because another track follows it.
        const double seconds = (next.start - track.start) / VirtualCdDrive::sectorsPerSecond;
        // Music 8 may last one to two minutes, the others two to four.
        const double shortest = music == 8 ? 60.0 : 120.0, longest = music == 8 ? 120.0 : 240.0;
        EXPECT_GE(seconds, shortest) << "music " << music;
        EXPECT_LE(seconds, longest) << "music " << music;
    }
}

// The parameter is the music number, and the file read is the track one above it.
class BuiltTrack : public ::testing::TestWithParam<int32_t> {};

TEST_P(BuiltTrack, LoudnessPeakNoGapAndStereo) {
    char name[32];
    std::snprintf(name, sizeof name, "/track%02d.ogg", GetParam() + 1);
    const Decoded decoded = decode(std::string(CABROLIX_MUSIC_DIR) + name);
    ASSERT_GT(decoded.rate, 0) << name << " cannot be decoded";
    const StereoBuffer& audio = decoded.audio;
    const Loudness loudness = measureLoudness(audio, decoded.rate);
    // Measured on the decoded file, so lossy encoding has already shifted the levels. That is why
    // the tolerance is wider than for buildPiece's own figures, and why the peak limit lies 1 dB
    // above the mastering ceiling.
    EXPECT_NEAR(loudness.integrated, targetLufs, 0.5);
    EXPECT_LT(loudness.truePeak, -1.0);

    // Loudness of each 50 ms, from the first sound to the last: no stretch of 2 s is silent.
    const size_t window = static_cast<size_t>(decoded.rate / 20);
    std::vector<double> levels;
    double side = 0.0, mid = 0.0;
    // Steps through whole windows; a last partial one is left out, so every level averages the
    // same number of samples.
    for (size_t at = 0; at + window <= audio.frames(); at += window) {
        double energy = 0.0;
        for (size_t i = at; i < at + window; ++i) {
            energy += audio.left[i] * audio.left[i] + audio.right[i] * audio.right[i];
            // Sum and difference of the channels: what they share gathers in mid, what sets them
            // apart in side.
            const double m = audio.left[i] + audio.right[i], s = audio.left[i] - audio.right[i];
            mid += m * m;
            side += s * s;
        }
        // Mean energy over both channels in decibels. The tiny addend keeps the logarithm finite:
        // pure silence gives -200 dB.
        levels.push_back(10.0 * std::log10(energy / (2.0 * window) + 1e-20));
    }
    const double quiet = -60.0;
    const auto first = std::find_if(levels.begin(), levels.end(), [&](double l) { return l > quiet; });
    // base() turns the reverse iterator into one just past the last loud window, so first to last
    // is a half-open range. If nothing is loud, first is the end and last the beginning, and the
    // assertion below fails.
    const auto last = std::find_if(levels.rbegin(), levels.rend(), [&](double l) { return l > quiet; }).base();
    ASSERT_LT(first, last);
    // Ten windows of 50 ms make the half second.
    EXPECT_LT(first - levels.begin(), 10) << "the piece starts with half a second of silence or more";
    size_t run = 0, longest = 0;
    for (auto at = first; at != last; ++at) {
        // Counts consecutive quiet windows and restarts at each loud one. Forty in a row make 2 s,
        // which already fails the check below.
        run = *at <= quiet ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_LT(static_cast<double>(longest) / 20.0, 2.0) << "seconds of silence inside the piece";
    // Instruments stand apart in the stereo image: the channels differ well beyond rounding.
    // But the sum outweighs the difference, so a mono output keeps every part: many of the
    // SoundFont's synth patches are two voices in opposite phase that a mono mix would cancel.
    const double width = 10.0 * std::log10(side / mid);
    // At -25 dB the difference carries about 1/316 of the sum's energy; at 0 dB the two are equal.
    // Identical channels would give minus infinity and fail here.
    EXPECT_GT(width, -25.0);
    EXPECT_LT(width, 0.0);
}

// Range leaves out its upper end, so this covers music 1 to 8, and the test names end in "music1"
// to "music8".
INSTANTIATE_TEST_SUITE_P(EveryPiece, BuiltTrack, ::testing::Range(1, 9),
                         [](const auto& info) { return "music" + std::to_string(info.param); });

} // namespace
