/*
 * Parses a text grid in two phases, switched by the "---" line: legend lines fill a table from
 * character to palette index, then each pixel row is translated through it. The width is checked
 * on each row and the number of rows at the end. On failure indices may be partly filled.
 */
#include "builder/pixel_grid.h"

#include <array>
#include <fstream>
#include <sstream>

bool readPixelGrid(const std::string& path, int32_t width, int32_t height, std::vector<uint8_t>& indices,
                   std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": missing or unreadable";
        return false;
    }
    std::array<int32_t, 256> legend;
    // -1 marks a character without a legend line; 0 would not do, as it is a valid index.
    legend.fill(-1);
    std::string text;
    int32_t lineNumber = 0;
    bool inPixels = false;
    int32_t row = 0;
    indices.assign(static_cast<size_t>(width) * height, 0);
    auto fail = [&](const std::string& why) {
        error = path + ":" + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (std::getline(in, text)) {
        ++lineNumber;
        // With CRLF line ends the "---" and width tests would otherwise fail.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!inPixels) {
            if (text == "---") {
                inPixels = true;
                continue;
            }
            // A ';' in first place means a comment, so it cannot be a legend character; a space
            // can.
            if (text.empty() || text[0] == ';') continue;
            std::istringstream words(text.substr(1));
            int32_t index = -1;
            if (!(words >> index) || index < 0 || index > 255) return fail("a legend line is a character and 0-255");
            // A repeated character takes its last index. The cast keeps bytes above 127 from
            // becoming negative subscripts.
            legend[static_cast<uint8_t>(text[0])] = index;
            continue;
        }
        if (row >= height) {
            if (text.empty()) continue; // trailing blank lines
            return fail("more than " + std::to_string(height) + " pixel rows");
        }
        if (static_cast<int32_t>(text.size()) != width) {
            return fail("row is " + std::to_string(text.size()) + " pixels wide, not " + std::to_string(width));
        }
        for (int32_t x = 0; x < width; ++x) {
            int32_t index = legend[static_cast<uint8_t>(text[x])];
            if (index < 0) return fail(std::string("character '") + text[x] + "' is not in the legend");
            indices[static_cast<size_t>(row) * width + x] = static_cast<uint8_t>(index);
        }
        ++row;
    }
    if (!inPixels) return fail("no '---' line before the pixel rows");
    if (row != height) {
        return fail("has " + std::to_string(row) + " pixel rows, not " + std::to_string(height));
    }
    return true;
}
