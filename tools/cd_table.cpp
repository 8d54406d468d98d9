// cd_table MUSIC_DIR TABLE: the disc's table of contents for the browser's page, one line per
// audio track from track 2, "<file name> <sectors>". The page loads this small table before the
// first question instead of the music itself; the tracks are timed here by the drive's own code,
// so the disc the browser's game detects is the desktop's, sector for sector.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include "platform/devices/virtual_cd_drive.h"

namespace {
int fail(const std::string& message) {
    std::fprintf(stderr, "cd_table: %s\n", message.c_str());
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: cd_table MUSIC_DIR TABLE");
    VirtualCdDrive drive;
    drive.load(argv[1]);
    const std::filesystem::path table = argv[2];
    const std::filesystem::path partial = table.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        if (!out) return fail(partial.string() + ": cannot write");
        for (const CdTrack& track : drive.tracks()) {
            if (track.path.empty()) continue; // the data track
            out << std::filesystem::path(track.path).filename().string() << ' ' << track.sectors << '\n';
        }
        out.flush();
        if (!out) return fail(partial.string() + ": cannot write");
    }
    // Whole or not at all: an interrupted build leaves the last table.
    std::error_code error;
    std::filesystem::rename(partial, table, error);
    if (error) return fail(table.string() + ": " + error.message());
    return 0;
}
