// The screen mode, the back buffer, the game palette and the gamma curve.
#include "render/screen.h"
#include <cmath>
#include "platform/console.h"
#include "platform/machine.h"
#include "render/palette_table.h"
#include "platform/services.h"
#include "core/numeric.h"

void setupScreen(Screen& screen, int32_t mode) {
    screen.mode = mode;
    bool opened = false;
    if (mode == 3) {
        setVgaMode320x200();
        opened = true;
    } else if (mode == 4) {
        opened = setGraphicsMode(screen.width, screen.height);
    }
    // A 640x480 mode the display refuses is as unusable as an unknown one.
    if (!opened) {
        consolePrint("Unsupported rendering mode", true);
        exitProgram(0);
    }
    for (int32_t i = 0; i < 256; ++i) {
        setPaletteEntry(screen, i, gamePalette[i].red, gamePalette[i].green, gamePalette[i].blue);
    }
    screen.backBuffer = createImage(screen.width, screen.height);
    if (screen.backBuffer == nullptr) fatalError("Out of memory (back buffer)");
    screen.pixels = screen.backBuffer->pixels;
    screen.pitch = screen.backBuffer->pitch;
    screen.bytesPerPixel = screen.backBuffer->bytesPerPixel;
    hideMousePointer();
}

void setPaletteEntry(Screen& screen, int32_t index, int32_t red, int32_t green, int32_t blue) {
    if (index < 0 || index > 255) return;
    screen.paletteRed[index] = static_cast<uint8_t>(red & 255);
    screen.paletteGreen[index] = static_cast<uint8_t>(green & 255);
    screen.paletteBlue[index] = static_cast<uint8_t>(blue & 255);
}

void getPaletteEntry(const Screen& screen, int32_t index, int32_t& red, int32_t& green, int32_t& blue) {
    if (index < 0 || index > 255) {
        red = green = blue = 0;
        return;
    }
    red = screen.paletteRed[index];
    green = screen.paletteGreen[index];
    blue = screen.paletteBlue[index];
}

uint8_t colourNumber(int32_t n) { return static_cast<uint8_t>(n & 255); }

namespace {
// 256 x (c / 256) ^ gamma before rounding; the power is kept in single precision.
double gammaCurve(int32_t component, float gamma) {
    float power = toSingle(std::pow(static_cast<double>(component) / 256.0, static_cast<double>(gamma)));
    return 256.0 * static_cast<double>(power);
}

int32_t gammaComponent(int32_t component, float gamma) { return roundHalfEven(gammaCurve(component, gamma)); }

// A gamma that is not a number, or so low or negative that some component would leave 0-255,
// would program a garbage palette; such a gamma is taken as 1.0.
float usableGamma(const Screen& screen, float gamma) {
    if (!std::isfinite(gamma)) return 1.0f;
    for (int32_t i = 1; i < 256; ++i) {
        for (int32_t c : {screen.paletteRed[i], screen.paletteGreen[i], screen.paletteBlue[i]}) {
            double shown = gammaCurve(c, gamma);
            if (!(shown >= 0.0 && shown < 255.5)) return 1.0f; // 255.5 would round to 256
        }
    }
    return gamma;
}
} // namespace

void applyGamma(const Screen& screen, float gamma) {
    float used = usableGamma(screen, gamma);
    lockScreen();
    // Entry 0 is the transparent magenta in the record, but the border and the clear colour of
    // the hardware must be black.
    setHardwarePalette(0, 0, 0, 0);
    for (int32_t i = 1; i < 256; ++i) {
        setHardwarePalette(i,
                           gammaComponent(screen.paletteRed[i], used),
                           gammaComponent(screen.paletteGreen[i], used),
                           gammaComponent(screen.paletteBlue[i], used));
    }
    unlockScreen();
}
