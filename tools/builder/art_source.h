// Reading one art source (SVG, PNG or pixel grid) as palette indices of an exact size.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "render/sheet_layout.h"

// The source's pixels as palette indices, width x height of the rectangle, top row first.
// False with a reason naming the file when it is missing, unreadable or of another size.
bool readArtSource(const std::string& path, const SheetRect& rect, bool dither, std::vector<uint8_t>& indices,
                   std::string& error);
