// The virtual CD's disc in the browser: its table of contents from the build's table, its tracks
// fetched by the page when the game first plays them.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The tracks a table lists ("trackNN.ext sectors" per line, from track02 on, in order), with
// their paths in the music folder; empty when any line is not such a track.
std::vector<std::pair<std::string, uint32_t>> webCdTable(const std::string& text);
// Puts the disc listed in ../data/cd_tracks.txt in the drive; without a readable table the drive
// looks at its folder as on the desktop (and finds no music there).
void webCdLoad();
