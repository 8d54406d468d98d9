// PNG files for the pack tools: RGBA in, RGB or RGBA out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RgbaPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba; // 4 bytes a pixel, straight (not premultiplied) alpha
};

// Reads any PNG as straight RGBA; false with a reason on failure.
bool readPng(const std::string& path, RgbaPicture& picture, std::string& error);
// Writes 8-bit RGB pixels (3 bytes each); false with a reason on failure.
bool writeRgbPng(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgb,
                 std::string& error);
// Writes 8-bit RGBA pixels (4 bytes each, straight alpha); false with a reason on failure.
bool writeRgbaPng(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba,
                  std::string& error);
