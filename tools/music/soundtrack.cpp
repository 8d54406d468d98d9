/*
 * Turns a folder of scores into numbered Ogg tracks. buildSoundtrack collects the score files
 * whose names start with a music number, sorts them, and gives each its own thread running
 * buildPiece, which takes one score from text through sequencing, rendering and mastering to the
 * encoded file. A failing piece is recorded in its PieceReport, so the other pieces still get
 * built. Music n lands on track n + 1, and a silent track follows the highest number.
 */
#include "music/soundtrack.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <thread>
#include "music/ogg_writer.h"
#include "music/score.h"
#include "music/sequence.h"

namespace fs = std::filesystem;

namespace {

std::string trackName(const std::string& folder, int32_t track) {
    char name[32];
    std::snprintf(name, sizeof name, "track%02d.ogg", track);
    return (fs::path(folder) / name).string();
}

// Vorbis streams carry a serial number; ours follow the track so that every build writes the same.
uint32_t trackSerial(int32_t track) { return 0x4342'0000u + static_cast<uint32_t>(track); }

} // namespace

// "12_x.score" gives 12, while "123_x.score" and "7.score" give 0: one or two digits must be
// followed directly by an underscore. The digit limit also keeps std::stoi within range.
int32_t scoreMusicNumber(const std::string& fileName) {
    size_t digits = 0;
    while (digits < fileName.size() && std::isdigit(static_cast<unsigned char>(fileName[digits]))) ++digits;
    if (digits == 0 || digits > 2 || digits >= fileName.size() || fileName[digits] != '_') {
        return 0;
    }
    return std::stoi(fileName.substr(0, digits));
}

PieceReport buildPiece(const std::string& scorePath, const std::string& oggPath, int32_t music,
                       const std::string& soundFont) {
    PieceReport report;
    report.score = scorePath;
    report.file = oggPath;
    report.music = music;
    // Exceptions end here because an exception leaving a worker thread would terminate the
    // program. Fields filled before the failure keep their values.
    try {
        const Score score = loadScore(scorePath);
        report.title = score.title;
        report.role = score.role;
        report.key = score.key;
        report.tempo = score.tempo;
        const Sequence sequence = sequenceScore(score);
        StereoBuffer audio = renderSequence(score, sequence, soundFont);
        removeRumble(audio, renderRate);
        applyFade(audio, sequence.fadeFromSeconds, sequence.endSeconds + 0.5, renderRate);
        trimEnd(audio, renderRate);
        // Comes after the fade and the trim, so the level is set on the audio that will be
        // written, not on a tail that is cut away.
        report.loudness = normalise(audio, renderRate, targetLufs, peakCeilingDb);
        report.seconds = static_cast<double>(audio.frames()) / renderRate;
        writeOgg(audio, renderRate, oggPath, trackSerial(music + 1), score.title);
    } catch (const std::exception& error) {
        report.error = error.what();
    }
    return report;
}

void writeSilentTrack(const std::string& oggPath, int32_t track) {
    StereoBuffer silence;
    silence.left.assign(2 * renderRate, 0.0f);
    silence.right.assign(2 * renderRate, 0.0f);
    writeOgg(silence, renderRate, oggPath, trackSerial(track), "");
}

std::vector<PieceReport> buildSoundtrack(const std::string& scores, const std::string& out,
                                         const std::string& soundFont) {
    std::vector<std::pair<int32_t, std::string>> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(scores)) {
        const std::string name = entry.path().filename().string();
        const int32_t music = scoreMusicNumber(name);
        if (entry.path().extension() == ".score" && music > 0) {
            found.emplace_back(music, entry.path().string());
        }
    }
    // Directory order is unspecified. Sorting puts equal music numbers side by side for the
    // duplicate check and leaves the highest number at the back.
    std::sort(found.begin(), found.end());
    fs::create_directories(out);
    std::vector<PieceReport> reports(found.size());
    // Loaded once before the workers start, or each would read the whole SoundFont for itself.
    const SoundFontHold samples(soundFont);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < found.size(); ++i) {
        // The index is captured by value because the loop changes it while workers run. The
        // reports are sized beforehand, so each worker fills its own element and nothing
        // reallocates.
        workers.emplace_back([&, i] {
            reports[i] = buildPiece(found[i].second, trackName(out, found[i].first + 1), found[i].first, soundFont);
        });
    }
    for (std::thread& worker : workers) worker.join();
    for (size_t i = 1; i < found.size(); ++i) {
        if (found[i].first == found[i - 1].first) {
            reports[i].error = "music " + std::to_string(found[i].first) + " has two scores";
        }
    }
    if (!found.empty()) {
        writeSilentTrack(trackName(out, found.back().first + 2), found.back().first + 2);
    }
    return reports;
}
