// Graphics layer: 8-bit images, puts, lines, boxes, pixels, 8x8 text, palette, screen modes.
// Every drawing call is clipped to its target. Fractional coordinates round to nearest (half to even).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An 8-bit image; pitch is the row length rounded up to a multiple of 16 bytes.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
    int32_t bytesPerPixel = 1;
    uint8_t* pixels = nullptr;    // first pixel; callers read and write directly
    std::vector<uint8_t> storage; // owns the pixels
};

enum class PutMode { Solid, Transparent };

// New image filled with colour 0; nullptr when memory runs out.
Image* createImage(int32_t width, int32_t height);
// Frees an image from createImage or getRectangle; the screen and nullptr are ignored.
void destroyImage(Image* image);

// The visible graphics page (the "screen" target of the drawing calls).
Image* screenImage();

// Copies source with its top left at (x, y); Transparent skips colour 0.
void putImage(Image& target, const Image& source, double x, double y, PutMode mode);
// A line with both end points drawn.
void drawLine(Image& target, double x1, double y1, double x2, double y2, uint8_t colour);
// Box outline and filled box between two corners, given in either order, corners included.
void drawBox(Image& target, double x1, double y1, double x2, double y2, uint8_t colour);
void drawFilledBox(Image& target, double x1, double y1, double x2, double y2, uint8_t colour);
// One pixel; outside the target nothing happens.
void setPixel(Image& target, double x, double y, uint8_t colour);
// The colour at (x, y), or -1 outside the target.
int32_t readPixel(const Image& target, double x, double y);
// Copies the rectangle (x1, y1)-(x2, y2), corners included, into a new image of that size.
Image* getRectangle(const Image& target, double x1, double y1, double x2, double y2);
// Writes text in the platform's 8x8 character set; only set glyph pixels are written.
void drawText8x8(Image& target, double x, double y, std::string_view text, uint8_t colour);

// Hardware palette entry, components 0-255.
void setHardwarePalette(int32_t index, int32_t red, int32_t green, int32_t blue);
// Around direct writes into the screen's pixels; the unlock makes them visible.
void lockScreen();
void unlockScreen();
// Returns at once: presenting is already paced to the display.
void waitRetrace();

// The 80x25 text console; the graphics page keeps its contents.
void setTextMode();
// 320x200 in 256 colours; the page is cleared to colour 0.
void setVgaMode320x200();
// Any width x height with 256 colours and one page; false when the mode cannot be set.
bool setGraphicsMode(int32_t width, int32_t height);
// The desktop hides its pointer over the window in the graphics modes by itself.
void hideMousePointer();
// Writes what the screen shows now as a PNG into screenshots/ (finished in the background), and
// prints its name once it is written; returns the name, "" when no file could be made.
std::string saveScreenshot();
