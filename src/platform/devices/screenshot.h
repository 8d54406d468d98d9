// Screenshots: what the screen shows, copied at once and written as PNG files by a worker thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A picture as 8-bit red, green, blue triples, row after row.
struct RgbPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;
};

// What the player sees now: the page through the hardware palette (gamma included) at its own
// size, or the text console as drawn (640x400).
RgbPicture shownPicture();
// Waits until every screenshot taken so far is on disk.
void finishScreenshots();
// Writes a PNG file whole or not at all (a temporary beside it, then renamed); false on failure.
bool writeRgbPng(const std::string& path, const RgbPicture& picture);
// Reads a PNG file as red, green, blue; an empty picture when it cannot be read.
RgbPicture readRgbPng(const std::string& path);
