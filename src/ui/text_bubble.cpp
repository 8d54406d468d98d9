// The white speech bubble that passengers and the garage talk in.
#include <string>
#include "render/screen.h"
#include "core/numeric.h"
#include "ui/text.h"

void drawSpeechBubble(const GameFont& font, Image& target, std::string_view text, int32_t x, int32_t y) {
    std::string first(text);
    std::string second;
    int32_t w = 10 * static_cast<int32_t>(text.size());
    int32_t h = 10;
    if (w > target.width) {
        // Forty characters on a 320-pixel target need 400: the last 20 go to the second line, the
        // first 20 get a hyphen, and w becomes 210. With its hyphen the first line is never the
        // shorter one, so its width fits both.
        size_t k = static_cast<size_t>(roundHalfEven(static_cast<double>(text.size()) / 2.0));
        second = std::string(text.substr(text.size() - k));
        first = std::string(text.substr(0, text.size() - k)) + "-";
        w = 10 * static_cast<int32_t>(first.size());
        h = 20;
    }
    if (x == -1) x = roundHalfEven((static_cast<double>(target.width) - w) / 2.0);

    drawFilledBox(target, x - 4, y - 4, x + w + 4, y + h + 4, 1);
    drawBox(target, x - 3, y - 3, x + w + 3, y + h + 3, 255);
    drawText(font, target, x, y, first, 0);
    if (!second.empty()) drawText(font, target, x, y + 10, second, 0);

    int32_t y0 = y + h + 3;
    for (int32_t s = 0; s <= 10; ++s) {
        // Each tail row ends one pixel further left than the last, and row 0 wipes the border
        // where the tail joins.
        drawLine(target, x - 4, y0 + s, x + 8 - s, y0 + s, 1);
        setPixel(target, x - 3, y0 + s, 255);
        setPixel(target, x + 7 - s, y0 + s, 255);
    }
    // Row 0 of the tail also wiped this border pixel, so it is put back last.
    setPixel(target, x + 8, y0, 255);
}
