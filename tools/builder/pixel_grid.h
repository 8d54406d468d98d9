// Plain-text pixel grids for pixel-exact art: a legend of "character index" lines, a line
// "---", then one text line per pixel row, one character per pixel.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Reads a grid that must be exactly width x height; false with a reason (file and line) otherwise.
bool readPixelGrid(const std::string& path, int32_t width, int32_t height, std::vector<uint8_t>& indices,
                   std::string& error);
