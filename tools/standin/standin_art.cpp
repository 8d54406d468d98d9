// standin_art ART_DIR: writes the first-pass art, a labelled stand-in for every rectangle of the
// sheet (SVG, its name on a colour of its own) and the five glyph rows as pixel grids from a
// plain 5x7 font, with the manifest naming them all. Replace any file, or its manifest line, with
// real art one at a time.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "render/palette_table.h"
#include "render/sheet_layout.h"
#include "standin/font5x7.h"

namespace {

namespace fs = std::filesystem;

// The character each glyph number stands for; glyph 41 and 42 show the round brackets.
constexpr std::string_view glyphCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,!?\"()+-:/@$%*";

std::string hex(uint8_t index) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", gamePalette[index].red, gamePalette[index].green,
                  gamePalette[index].blue);
    return text;
}

// "wallTexture12" -> "WALL TEXTURE 12"
std::vector<std::string> labelWords(const std::string& name) {
    std::vector<std::string> words(1);
    for (size_t i = 0; i < name.size(); ++i) {
        char ch = name[i];
        bool digit = ch >= '0' && ch <= '9';
        bool startsWord = i > 0 && ((ch >= 'A' && ch <= 'Z') ||
                                    (digit && !(name[i - 1] >= '0' && name[i - 1] <= '9')));
        if (startsWord && !words.back().empty()) words.emplace_back();
        words.back() += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    return words;
}

int textWidth(const std::string& text) { return static_cast<int>(text.size()) * 6 - 1; }

// The label as lines that fit the width at the given scale (one word a line when needed).
std::vector<std::string> layoutLabel(const std::string& name, int width, int scale) {
    std::vector<std::string> lines;
    for (const std::string& word : labelWords(name)) {
        if (!lines.empty() && textWidth(lines.back() + " " + word) * scale <= width) {
            lines.back() += " " + word;
        } else {
            lines.push_back(word);
        }
    }
    return lines;
}

// Runs of set font pixels as SVG rectangles.
void writeText(std::ostream& svg, const std::string& text, int x0, int y0, int scale, const std::string& fill) {
    for (int row = 0; row < 7; ++row) {
        for (size_t i = 0; i < text.size(); ++i) {
            const auto& glyph = font5x7(text[i]);
            int x = 0;
            while (x < 5) {
                if (glyph[row][x] != '#') { ++x; continue; }
                int start = x;
                while (x < 5 && glyph[row][x] == '#') ++x;
                svg << "<rect x=\"" << x0 + (static_cast<int>(i) * 6 + start) * scale << "\" y=\"" << y0 + row * scale
                    << "\" width=\"" << (x - start) * scale << "\" height=\"" << scale << "\" fill=\"" << fill
                    << "\"/>\n";
            }
        }
    }
}

bool isOverlay(const std::string& name) {
    // Put transparently over the view or a picture: only a frame and the label are solid.
    for (const char* overlay : {"leftHand", "portraitFrame", "gaugeFrame", "titleLogo"}) {
        if (name == overlay) return true;
    }
    return false;
}

void writeStandIn(const fs::path& path, const NamedSheetRect& entry, uint8_t colour, uint8_t inkColour) {
    const SheetRect& r = entry.rect;
    const std::string ink = hex(inkColour);
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << r.width << "\" height=\"" << r.height
        << "\" viewBox=\"0 0 " << r.width << " " << r.height << "\" shape-rendering=\"crispEdges\">\n";
    int scale = r.width >= 200 && r.height >= 40 ? 2 : 1;
    std::vector<std::string> lines;
    if (r.width <= 16) {
        // Too small for a name: the number or the first letter.
        std::vector<std::string> words = labelWords(entry.name);
        lines = {words.back().substr(0, 2)};
        if (r.width < 12) lines = {words.back().substr(0, 1)};
    } else {
        lines = layoutLabel(entry.name, r.width - 4, scale);
    }
    const int lineHeight = 9 * scale;
    const int blockHeight = static_cast<int>(lines.size()) * lineHeight - 2 * scale;
    // Big pictures carry their name in a corner, out of the way of what the game draws on them.
    const bool corner = r.width >= 320 && !isOverlay(entry.name);
    const int top = corner ? r.height - blockHeight - 6 * scale : (r.height - blockHeight) / 2;
    if (isOverlay(entry.name)) {
        svg << "<rect x=\"0\" y=\"0\" width=\"" << r.width << "\" height=\"" << r.height << "\" fill=\"none\" stroke=\""
            << hex(colour) << "\" stroke-width=\"4\"/>\n";
        svg << "<rect x=\"0\" y=\"" << top - 2 * scale << "\" width=\"" << r.width << "\" height=\""
            << blockHeight + 4 * scale << "\" fill=\"" << hex(colour) << "\"/>\n";
    } else {
        svg << "<rect x=\"0\" y=\"0\" width=\"" << r.width << "\" height=\"" << r.height << "\" fill=\"" << hex(colour)
            << "\"/>\n";
        if (r.width > 16) {
            svg << "<rect x=\"0.5\" y=\"0.5\" width=\"" << r.width - 1 << "\" height=\"" << r.height - 1
                << "\" fill=\"none\" stroke=\"" << ink << "\" stroke-width=\"1\"/>\n";
        }
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = corner ? 6 * scale : (r.width - textWidth(lines[i]) * scale) / 2;
        writeText(svg, lines[i], x, top + static_cast<int>(i) * lineHeight, scale, ink);
    }
    svg << "</svg>\n";
    std::ofstream(path) << svg.str();
}

// One style of glyph art in a 10x10 cell; '.' is transparent.
std::vector<std::string> glyphCell(char character, int style) {
    std::vector<std::string> cell(10, std::string(10, '.'));
    auto rows = font5x7(character);
    const bool narrow = style == 3 && std::string_view("IL.,!:").find(character) != std::string_view::npos;
    if (narrow && character == 'I') rows = {"#....", "#....", "#....", "#....", "#....", "#....", "#...."};
    if (narrow && character == 'L') rows = {"#....", "#....", "#....", "#....", "#....", "#....", "##..."};
    const int width = font5x7Width(character);
    int left = style == 3 ? 0 : (style == 4 ? (10 - width) / 2 : (9 - width) / 2);
    if (style == 3 && !narrow) left = 0;
    const int top = 1;
    if (style == 4) {
        for (int i = 0; i < 10; ++i) {
            cell[0][i] = cell[9][i] = cell[i][0] = cell[i][9] = 'o';
        }
        for (int y = 1; y < 9; ++y) {
            for (int x = 1; x < 9; ++x) cell[y][x] = 'f';
        }
    }
    auto set = [&](int x, int y, char ink) {
        if (x >= 0 && x < 10 && y >= 0 && y < 10) cell[y][x] = ink;
    };
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 5; ++x) {
            if (rows[y][x] != '#') continue;
            if (style == 1 || style == 3) set(left + x + 1, top + y + 1, 's');
            if (style == 2) {
                set(left + x + 2, top + y + 1, 's');
            }
        }
    }
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 5; ++x) {
            if (rows[y][x] != '#') continue;
            set(left + x, top + y, '#');
            if (style == 2) set(left + x + 1, top + y, '#'); // bold
        }
    }
    return cell;
}

void writeGlyphRow(const fs::path& path, int style) {
    // Ink and shadow colours per style: black for bubbles, white and greys with a black shadow,
    // gold titles, white key caps on grey.
    static const char* legends[5] = {"# 255\n", "# 1\ns 255\n", "# 7\ns 255\n", "# 22\ns 255\n",
                                     "# 1\no 19\nf 14\n"};
    std::ofstream out(path);
    out << "; glyph row " << style << ": 51 cells of 10x10, glyph 0 on the left\n. 0\n" << legends[style] << "---\n";
    std::vector<std::vector<std::string>> cells;
    for (char ch : glyphCharacters) cells.push_back(glyphCell(ch, style));
    for (int y = 0; y < 10; ++y) {
        for (const auto& cell : cells) out << cell[y];
        out << "\n";
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: standin_art ART_DIR\n");
        return 1;
    }
    const fs::path artDir = argv[1];
    fs::create_directories(artDir / "standin");
    fs::create_directories(artDir / "glyphs");
    std::ofstream manifest(artDir / "manifest.txt");
    manifest << "# Which art source paints which rectangle of the sheet: NAME FILE [dither].\n"
                "# Sources are .svg (rendered at the rectangle's size), .png (same size) or .txt pixel grids.\n"
                "# Colours are matched to the game palette; alpha below one half is transparent (colour 0).\n"
                "# Where two rectangles share pixels, the later line wins.\n";
    for (int style = 0; style < glyphStyleCount; ++style) {
        std::string file = "glyphs/style" + std::to_string(style) + ".txt";
        writeGlyphRow(artDir / file, style);
        manifest << "glyphRow" << style << "  " << file << "\n";
    }
    int next = 0;
    for (const NamedSheetRect& entry : sheetRectangles()) {
        if (entry.name.rfind("glyph", 0) == 0) continue;
        // A colour of its own: walk the eighteen ramps in their darker shades, so that text the
        // game draws over a stand-in stays readable; the name in a light tint of the same ramp.
        static const int shades[] = {3, 2, 4, 1};
        const int ramp = 24 + 12 * (next % 18);
        uint8_t colour = static_cast<uint8_t>(ramp + shades[(next / 18) % 4]);
        uint8_t ink = static_cast<uint8_t>(ramp + 9);
        if (entry.name == "menuTile") {
            // Tiled behind whole screens of text: hardly more than a texture.
            colour = static_cast<uint8_t>(ramp + 1);
            ink = static_cast<uint8_t>(ramp + 3);
        }
        ++next;
        std::string file = "standin/" + entry.name + ".svg";
        writeStandIn(artDir / file, entry, colour, ink);
        manifest << entry.name << "  " << file << "\n";
    }
    return 0;
}
