// Builds the soundtrack: every score of a folder rendered, mastered and encoded in parallel.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "music/master.h"

inline constexpr double targetLufs = -16.0;
inline constexpr double peakCeilingDb = -2.0; // true peak; the encoding adds up to half a decibel

struct PieceReport {
    std::string score;
    std::string file;
    std::string title, role, key;
    int32_t music = 0;
    double tempo = 0.0;
    double seconds = 0.0;
    Loudness loudness;
    std::string error; // empty when the piece was built
};

// The music number a score file's name starts with ("3_blue_hour.score" is music 3); 0 for none.
int32_t scoreMusicNumber(const std::string& fileName);
// Renders one score into an Ogg file.
PieceReport buildPiece(const std::string& scorePath, const std::string& oggPath, int32_t music,
                       const std::string& soundFont);
// Builds track (n + 1).ogg for every "n_*.score" in `scores`, one thread each, and the short
// silent track after the last piece that the drive times it by.
std::vector<PieceReport> buildSoundtrack(const std::string& scores, const std::string& out,
                                         const std::string& soundFont);
// Writes a short silent track.
void writeSilentTrack(const std::string& oggPath, int32_t track);
