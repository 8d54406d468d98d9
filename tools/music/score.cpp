/*
 * Turns the text of a score into a Score, or throws ScoreError at the first mistake. Parser reads
 * line by line: a flush-left line starts with a keyword, and the indented lines under a "pat" line
 * are voices that add notes to that pattern. Voices go through step splitting and then through the
 * public lookups for notes, chords and drums, which report failure by -1 or an empty list and
 * leave it to the parser to turn that into an error with a line number. Names that sections and
 * the form refer to are checked once the whole text has been read.
 */
#include "music/score.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

struct Chord {
    const char* quality;
    std::vector<int32_t> intervals;
};

// Intervals are semitones above the root, and values past 12 reach into the next octave. Some
// voicings are thinned on purpose of the table itself: "13" and "7#9" have no fifth, and "5" is
// root, fifth and octave.
const std::vector<Chord>& chordTable() {
    static const std::vector<Chord> table = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"9", {0, 4, 7, 10, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"7sus4", {0, 5, 7, 10}},
        {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}},
        {"m7b5", {0, 3, 6, 10}},
        {"aug", {0, 4, 8}},
        {"5", {0, 7, 12}},
        {"13", {0, 4, 10, 14, 21}},
        {"m11", {0, 3, 7, 10, 17}},
        {"7#9", {0, 4, 10, 15}},
    };
    return table;
}

const std::map<std::string, int32_t>& drumTable() {
    static const std::map<std::string, int32_t> table = {
        {"kick", 36},    {"kick2", 35},  {"rim", 37},     {"snare", 38},   {"clap", 39},      {"snare2", 40},
        {"tomlo", 45},   {"hat", 42},    {"pedal", 44},   {"open", 46},    {"tommid", 47},    {"tomhi", 50},
        {"crash", 49},   {"ride", 51},   {"china", 52},   {"bell", 53},    {"tamb", 54},      {"splash", 55},
        {"cowbell", 56}, {"crash2", 57}, {"bongohi", 60}, {"bongolo", 61}, {"congamute", 62}, {"congahi", 63},
        {"congalo", 64}, {"timbhi", 65}, {"timblo", 66},  {"agogohi", 67}, {"agogolo", 68},   {"cabasa", 69},
        {"shaker", 70},  {"guiro", 73},  {"claves", 75},  {"blockhi", 76}, {"blocklo", 77},   {"triangle", 81},
    };
    return table;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        // Only a word that begins with '#' starts a comment, so "F#3" and "(E7#9)" come through
        // whole.
        if (word[0] == '#') {
            break;
        }
        out.push_back(word);
    }
    return out;
}

// Good for one text: line_, drums_ and score_ carry over from line to line and are not reset by
// parse().
class Parser {
public:
    Parser(const std::string& origin) : origin_(origin) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw ScoreError(origin_ + ":" + std::to_string(line_) + ": " + what);
    }
    double number(const std::string& word) const {
        try {
            size_t used = 0;
            const double value = std::stod(word, &used);
            // std::stod stops at the first character it cannot use, so "12abc" would pass as 12
            // without this test. The failure is raised after the try block, where the catch cannot
            // swallow it.
            if (used == word.size()) {
                return value;
            }
        } catch (const std::exception&) {}
        fail("\"" + word + "\" is not a number");
    }
    int32_t integer(const std::string& word) const {
        const double value = number(word);
        // Whole values in other spellings pass too: "4.0" gives 4 and "1e2" gives 100, while "4.5"
        // is refused.
        if (value != static_cast<int32_t>(value)) {
            fail("\"" + word + "\" is not a whole number");
        }
        return static_cast<int32_t>(value);
    }

    Score parse(const std::string& text) {
        std::istringstream in(text);
        // The pattern that indented lines add to, or null when none is open. It points into
        // score_.patterns, a std::map, whose elements stay in place when others are added.
        Pattern* pattern = nullptr;
        for (std::string raw; std::getline(in, raw);) {
            ++line_;
            const std::vector<std::string> w = words(raw);
            // Blank and comment lines are skipped before the indentation test, so they may stand
            // inside a pattern without closing it.
            if (w.empty()) {
                continue;
            }
            const bool indented = std::isspace(static_cast<unsigned char>(raw[0])) != 0;
            if (indented) {
                if (pattern == nullptr) {
                    fail("an indented line belongs under a pattern");
                }
                voice(*pattern, w);
                continue;
            }
            // A flush-left line closes the open pattern, which must have at least one note by now;
            // voices made only of rests do not count. The line number steps back so that the
            // message points before the line that closed it.
            if (pattern != nullptr && pattern->notes.empty()) {
                --line_;
                fail("pattern " + pattern->name + " has no notes");
            }
            pattern = nullptr;
            const std::string& keyword = w[0];
            // Taken from the raw line and not from the split words, so a title keeps the spacing
            // between its words.
            const std::string rest = raw.substr(std::min(raw.size(), raw.find(keyword) + keyword.size()));
            auto rest1 = [&] {
                const size_t at = rest.find_first_not_of(" \t");
                return at == std::string::npos ? std::string() : rest.substr(at);
            };
            // A keyword with the wrong number of words matches no branch and ends in the last
            // else, so "tempo" alone is reported as unreadable.
            if (keyword == "title") {
                score_.title = rest1();
            } else if (keyword == "role") {
                score_.role = rest1();
            } else if (keyword == "key") {
                score_.key = rest1();
            } else if (keyword == "tempo" && w.size() == 2) {
                score_.tempo = number(w[1]);
                if (score_.tempo < 20 || score_.tempo > 300) fail("tempo must be 20 to 300");
            } else if (keyword == "meter" && w.size() == 2) {
                score_.beatsPerBar = integer(w[1]);
                if (score_.beatsPerBar < 1 || score_.beatsPerBar > 12) fail("meter must be 1 to 12 beats");
            } else if (keyword == "swing" && w.size() == 2) {
                score_.swing = number(w[1]);
                if (score_.swing < 0.5 || score_.swing > 0.75) fail("swing must be 0.5 to 0.75");
            } else if (keyword == "seed" && w.size() == 2) {
                score_.seed = static_cast<uint32_t>(integer(w[1]));
            } else if (keyword == "human" && w.size() == 3) {
                // The score gives milliseconds and the field holds seconds: 8 becomes 0.008.
                score_.timingJitter = number(w[1]) / 1000.0;
                score_.velocityJitter = integer(w[2]);
            } else if (keyword == "tail" && w.size() == 2) {
                score_.tail = number(w[1]);
            } else if (keyword == "fade" && w.size() == 2) {
                score_.fadeBars = integer(w[1]);
            } else if (keyword == "inst") {
                instrument(w);
            } else if (keyword == "pat" && w.size() == 4) {
                pattern = newPattern(w);
            } else if (keyword == "sec") {
                section(w);
            } else if (keyword == "form") {
                score_.form.assign(w.begin() + 1, w.end());
            } else {
                fail("cannot read \"" + keyword + "\" here");
            }
        }
        // The last pattern has no following line to close it, so the same test is made again at
        // the end of the text.
        if (pattern != nullptr && pattern->notes.empty()) {
            fail("pattern " + pattern->name + " has no notes");
        }
        // Run only now, so sections may name patterns written further down and the form may stand
        // before its sections. Instruments are different: newPattern looks them up at once, so
        // they must come before their patterns.
        check();
        return score_;
    }

private:
    void instrument(const std::vector<std::string>& w) {
        if (w.size() < 3) fail("inst needs a name and a program");
        Instrument inst;
        inst.name = w[1];
        if (w[2] == "drums") {
            inst.drums = true;
            inst.program = 1;
        } else {
            inst.program = integer(w[2]);
        }
        size_t at = 3;
        // Settings come in name and value pairs. Pan and the sends are clamped into range, while
        // the program is refused if it is out of range.
        for (; at < w.size(); at += 2) {
            if (at + 1 >= w.size()) fail("\"" + w[at] + "\" needs a value");
            const int32_t value = integer(w[at + 1]);
            if (w[at] == "pan") inst.pan = std::clamp(value, -100, 100);
            else if (w[at] == "vol") inst.volume = std::clamp(value, 0, 127);
            else if (w[at] == "rev") inst.reverb = std::clamp(value, 0, 127);
            else if (w[at] == "cho") inst.chorus = std::clamp(value, 0, 127);
            else if (w[at] == "kit" && inst.drums) inst.program = value;
            else fail("unknown instrument setting \"" + w[at] + "\"");
        }
        // Tested after the loop because "kit" may have replaced the program that the drums started
        // with.
        if (inst.program < 1 || inst.program > 128) fail("programs are numbered 1 to 128");
        for (const Instrument& other : score_.instruments) {
            if (other.name == inst.name) fail("instrument " + inst.name + " is named twice");
        }
        score_.instruments.push_back(inst);
    }

    const Instrument* findInstrument(const std::string& name) const {
        for (const Instrument& inst : score_.instruments) {
            if (inst.name == name) return &inst;
        }
        return nullptr;
    }

    Pattern* newPattern(const std::vector<std::string>& w) {
        if (score_.patterns.count(w[1]) != 0) fail("pattern " + w[1] + " is written twice");
        const Instrument* inst = findInstrument(w[2]);
        if (inst == nullptr) fail("pattern " + w[1] + " plays unknown instrument " + w[2]);
        Pattern& p = score_.patterns[w[1]];
        p.name = w[1];
        p.instrument = w[2];
        p.stepsPerBar = integer(w[3]);
        if (p.stepsPerBar < 1 || p.stepsPerBar > 96) fail("steps a bar must be 1 to 96");
        // Remembered for the voice lines that follow, which are read by quite different rules for
        // drums and for pitched instruments.
        drums_ = inst->drums;
        return &p;
    }

    // Rounds up to whole bars and keeps the longest voice: 32 steps at 16 a bar give (32 + 15) /
    // 16 = 2. A shorter voice added later does not shrink the pattern.
    void grow(Pattern& p, int32_t steps) { p.bars = std::max(p.bars, (steps + p.stepsPerBar - 1) / p.stepsPerBar); }

    // Bar lines are optional, but where they stand each bar must hold exactly its steps.
    std::vector<std::string> steps(const Pattern& p, const std::vector<std::string>& w, size_t from) const {
        std::vector<std::string> out;
        int32_t inBar = 0, bar = 1;
        bool barred = false;
        for (size_t i = from; i < w.size(); ++i) {
            if (w[i] == "|") {
                if (inBar != p.stepsPerBar) {
                    fail("bar " + std::to_string(bar) + " holds " + std::to_string(inBar) + " steps, not " +
                         std::to_string(p.stepsPerBar));
                }
                inBar = 0, ++bar, barred = true;
                continue;
            }
            out.push_back(w[i]);
            ++inBar;
        }
        // Once a line has used a bar line its last bar must be full as well, so a closing "|" with
        // nothing after it is refused. Without bar lines the total only has to be a multiple: with
        // 4 steps a bar, 8 steps pass and 6 fail.
        if ((barred && inBar != p.stepsPerBar) || out.size() % static_cast<size_t>(p.stepsPerBar) != 0) {
            fail("bar " + std::to_string(bar) + " holds " + std::to_string(inBar) + " steps, not " +
                 std::to_string(p.stepsPerBar));
        }
        return out;
    }

    void voice(Pattern& p, const std::vector<std::string>& line) {
        // A drum line opens with the drum's name. It is left out while the steps are counted and
        // then put back in front, which is why step i - 1 belongs to word i below.
        const bool named = drums_;
        std::vector<std::string> w = steps(p, line, named ? 1 : 0);
        if (named) w.insert(w.begin(), line[0]);
        if (drums_) {
            const int32_t key = drumKey(w[0]);
            if (key < 0) fail("unknown drum \"" + w[0] + "\"");
            for (size_t i = 1; i < w.size(); ++i) {
                const std::string& t = w[i];
                const int32_t step = static_cast<int32_t>(i - 1);
                if (t == ".") continue;
                if (t == "x") p.notes.push_back({step, 1, key, 96});
                else if (t == "X") p.notes.push_back({step, 1, key, 120});
                else if (t == "o") p.notes.push_back({step, 1, key, 58});
                else fail("a drum step is x, X, o or . (not \"" + t + "\")");
            }
            grow(p, static_cast<int32_t>(w.size() - 1));
            return;
        }
        // Kept as indexes because p.notes may move its storage as it grows. They let "-" lengthen
        // each note of a chord: "C4 - . E4" gives C4 at step 0 with length 2 and E4 at step 3 with
        // length 1.
        std::vector<size_t> held; // the notes the last onset started
        for (size_t i = 0; i < w.size(); ++i) {
            const std::string& t = w[i];
            const int32_t step = static_cast<int32_t>(i);
            if (t == ".") {
                // A rest lets go of the notes, so a "-" straight after "." is an error and not a
                // late extension.
                held.clear();
            } else if (t == "-") {
                if (held.empty()) fail("\"-\" holds nothing at step " + std::to_string(step + 1));
                for (size_t n : held) ++p.notes[n].length;
            } else {
                held.clear();
                std::string body = t;
                int32_t velocity = 88;
                // The accent mark is taken off before the token is split at '+', so it sets the
                // velocity of the whole stack: '!' gives 112, an apostrophe 62 and no mark 88.
                if (body.back() == '!') velocity = 112, body.pop_back();
                else if (body.back() == '\'') velocity = 62, body.pop_back();
                for (int32_t key : keys(body)) {
                    held.push_back(p.notes.size());
                    p.notes.push_back({step, 1, key, velocity});
                }
            }
        }
        grow(p, static_cast<int32_t>(w.size()));
    }

    // Splits a token at '+' into single notes and bracketed chords. "(Am7)3+E5" gives 57, 60, 64,
    // 67 from the chord and then 76. The brackets keep the 7 of the chord's name apart from the
    // octave, which is 4 when left out.
    std::vector<int32_t> keys(const std::string& token) const {
        std::vector<int32_t> out;
        std::stringstream parts(token);
        for (std::string part; std::getline(parts, part, '+');) {
            if (!part.empty() && part[0] == '(') {
                const size_t close = part.find(')');
                if (close == std::string::npos) fail("chord \"" + part + "\" lacks its \")\"");
                const std::string octave = part.substr(close + 1);
                const std::vector<int32_t> chord =
                    chordKeys(part.substr(1, close - 1), octave.empty() ? 4 : integer(octave));
                if (chord.empty()) fail("unknown chord \"" + part + "\"");
                out.insert(out.end(), chord.begin(), chord.end());
            } else {
                const int32_t key = noteKey(part);
                if (key < 0) fail("cannot read the note \"" + part + "\"");
                out.push_back(key);
            }
        }
        return out;
    }

    void section(const std::vector<std::string>& w) {
        const auto colon = std::find(w.begin(), w.end(), ":");
        if (w.size() < 3 || colon == w.end()) fail("sec needs a name, bars, settings, \":\" and patterns");
        Section s;
        s.name = w[1];
        s.bars = integer(w[2]);
        if (s.bars < 1) fail("a section lasts at least one bar");
        for (auto at = w.begin() + 3; at != colon; at += 2) {
            // Without this test a setting that lacks its value would make the step of two jump
            // over the colon, and the loop would miss its end.
            if (at + 1 == colon) fail("\"" + *at + "\" needs a value");
            const std::string& value = *(at + 1);
            if (*at == "dyn") {
                // "60>100" runs from 60 to 100 percent over the section. With no arrow substr
                // takes the whole value and both ends get the same number.
                const size_t arrow = value.find('>');
                s.dynamicsFrom = number(value.substr(0, arrow));
                s.dynamicsTo = arrow == std::string::npos ? s.dynamicsFrom : number(value.substr(arrow + 1));
            } else if (*at == "rit") {
                s.tempoTo = number(value);
                if (s.tempoTo < 0.3 || s.tempoTo > 2.0) fail("rit must be 0.3 to 2");
            } else {
                fail("unknown section setting \"" + *at + "\"");
            }
        }
        for (auto at = colon + 1; at != w.end(); ++at) {
            PatternUse use;
            // "bass^-5" plays the pattern "bass" five semitones lower; without '^' the
            // transposition stays 0.
            const size_t shift = at->find_first_of("^");
            use.pattern = at->substr(0, shift);
            if (shift != std::string::npos) use.transpose = integer(at->substr(shift + 1));
            s.patterns.push_back(use);
        }
        if (score_.sections.count(s.name) != 0) fail("section " + s.name + " is written twice");
        score_.sections[s.name] = s;
    }

    // Ties the names together after reading, so its errors carry the number of the last line and
    // not of the line that holds the name.
    void check() {
        if (score_.instruments.empty()) fail("the score has no instruments");
        for (const auto& [name, s] : score_.sections) {
            for (const PatternUse& use : s.patterns) {
                if (score_.patterns.count(use.pattern) == 0) {
                    fail("section " + name + " plays unknown pattern " + use.pattern);
                }
            }
        }
        if (score_.form.empty()) fail("the score has no form line");
        int32_t bars = 0;
        for (const std::string& name : score_.form) {
            if (score_.sections.count(name) == 0) fail("the form names unknown section " + name);
            // The name was found just above, so the [] cannot add an empty section. A section
            // counts each time the form plays it: 8 bars played twice and 4 bars once make 20, the
            // most that a fade may last.
            bars += score_.sections[name].bars;
        }
        if (score_.fadeBars < 0 || score_.fadeBars > bars) fail("fade lasts more bars than the piece");
    }

    std::string origin_;
    int32_t line_ = 0;
    bool drums_ = false;
    Score score_;
};

} // namespace

int32_t noteKey(const std::string& name) {
    // Semitones above C, because octave numbers change at C: A and B lie at the top of their
    // octave, at 9 and 11.
    static const int32_t letters[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return -1;
    }
    int32_t key = letters[name[0] - 'A'];
    size_t at = 1;
    // The result may cross the octave's edge, as it does in written music: "Cb4" is 59 and "B#3"
    // is 60.
    if (name[at] == '#') ++key, ++at;
    else if (name[at] == 'b') --key, ++at;
    if (at >= name.size()) {
        return -1;
    }
    const std::string octave = name.substr(at);
    // Exactly one digit is accepted, so octaves run from 0 to 9 and "C-1" or "C10" give -1.
    if (!std::all_of(
            octave.begin(), octave.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
        octave.size() > 1) {
        return -1;
    }
    // Octave 4 starts at 12 * 5 = 60. The top of the range is "G9" at 7 + 120 = 127, and "G#9" at
    // 128 is turned away.
    const int32_t midi = key + 12 * (octave[0] - '0' + 1);
    return midi >= 0 && midi <= 127 ? midi : -1;
}

std::vector<int32_t> chordKeys(const std::string& symbol, int32_t octave) {
    if (symbol.empty()) {
        return {};
    }
    size_t at = 1;
    if (symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b')) {
        at = 2;
    }
    // Going through noteKey applies its rules to the root: a letter outside A to G, or an octave
    // outside 0 to 9, gives an empty list.
    const int32_t root = noteKey(symbol.substr(0, at) + std::to_string(octave));
    if (root < 0) {
        return {};
    }
    // What follows the root has to match a table entry exactly: "Bbm7" splits into "Bb" and "m7",
    // and a bare "C" leaves the empty quality, the major triad.
    const std::string quality = symbol.substr(at);
    for (const Chord& chord : chordTable()) {
        if (quality == chord.quality) {
            std::vector<int32_t> out;
            for (int32_t interval : chord.intervals) {
                // Notes above the MIDI range are dropped and the rest is kept: "G" in octave 9
                // leaves only 127. The root itself always fits, so a known chord is never empty.
                if (root + interval <= 127) out.push_back(root + interval);
            }
            return out;
        }
    }
    return {};
}

int32_t drumKey(const std::string& name) {
    const auto found = drumTable().find(name);
    return found == drumTable().end() ? -1 : found->second;
}

Score parseScore(const std::string& text, const std::string& origin) { return Parser(origin).parse(text); }

Score loadScore(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        // An unreadable file gives the same exception type as a mistake in the score, so one
        // handler covers both, but there is no line number to name.
        throw ScoreError(path + ": cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseScore(text.str(), path);
}
