// A plain 5x7 capital font for the stand-in art: glyph labels and rectangle names.
#pragma once
#include <array>
#include <string_view>

// Seven rows of five pixels ('#' set) for the character, capitals and small letters alike;
// blank rows for characters it lacks.
const std::array<std::string_view, 7>& font5x7(char character);
// Width in pixels of the character's set columns, for proportional layout (at least 1).
int font5x7Width(char character);
