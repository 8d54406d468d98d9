// Builds the game's soundtrack: music_builder <scores folder> <output folder> <SoundFont>.
// Each "n_name.score" becomes track(n+1).ogg, rendered in parallel and normalised to one loudness.
#include <chrono>
#include <cstdio>
#include <exception>
#include "music/soundtrack.h"

// Exits with 2 for wrong usage, 1 if anything failed and 0 when every piece was built.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: music_builder <scores folder> <output folder> <SoundFont>\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    std::vector<PieceReport> reports;
    try {
        // Exceptions caught here concern the whole run, such as an unreadable scores folder. A
        // single bad score arrives as an error in its report instead.
        reports = buildSoundtrack(argv[1], argv[2], argv[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "music_builder: %s\n", error.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A folder without scores counts as a failure, so a mistyped path cannot pass for a finished
    // build.
    int failed = reports.empty() ? 1 : 0;
    if (reports.empty()) {
        std::fprintf(stderr, "music_builder: %s holds no scores\n", argv[1]);
    }
    for (const PieceReport& r : reports) {
        if (!r.error.empty()) {
            std::fprintf(stderr, "music_builder: %s\n", r.error.c_str());
            failed = 1;
            // A failed piece has no complete figures to print. The loop goes on, so every failure
            // is named in one run.
            continue;
        }
        // Length is printed as minutes and seconds, cut to whole seconds: 125.9 s shows as 2:05.
        std::printf("music %d  %-22s %5.1f bpm  %-10s %3d:%02d  %6.2f LUFS  %6.2f dBTP\n",
                    r.music,
                    r.title.c_str(),
                    r.tempo,
                    r.key.c_str(),
                    static_cast<int>(r.seconds) / 60,
                    static_cast<int>(r.seconds) % 60,
                    r.loudness.integrated,
                    r.loudness.truePeak);
    }
    std::printf("soundtrack rendered in %.1f s\n", seconds);
    return failed;
}
