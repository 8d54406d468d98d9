// Painting the whole art sheet from the sources the manifest names.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Fills sheet (640 x 2248, top row first) from ART_DIR/manifest.txt. Every rectangle of the sheet
// must be painted; false with a reason naming the file or rectangle at fault otherwise.
bool paintSheet(const std::filesystem::path& artDir, std::vector<uint8_t>& sheet, std::string& error);
