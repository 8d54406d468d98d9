// Drawing calls take coordinates from every corner of the game, fractional, negative, huge or
// not numbers at all; whatever they are, the drawing stays inside its target.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/machine.h"

namespace {

// Hands out the fuzz input from front to back. Past the end it yields zeros, so an operation cut
// off midway still gets all its arguments.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    uint8_t byte() { return at < size ? data[at++] : 0; }

    // Mostly coordinates near a small target, now and then the awkward ones.
    double coordinate() {
        // Kinds 2 to 7 share the default, so six of every eight byte values give a coordinate near
        // the target.
        uint8_t kind = byte();
        switch (kind % 8) {
        case 0: {
            double value = 0;
            for (size_t i = 0; i < sizeof value; ++i) reinterpret_cast<uint8_t*>(&value)[i] = byte();
            return value; // any bit pattern: NaN, infinities, denormals
        }
        // Whole millions from -128 to 127 million, far outside a target yet still within 32-bit
        // range.
        case 1: return static_cast<double>(static_cast<int8_t>(byte())) * 1.0e6;
        // From -128 to just under 128 in steps of 1/256.
        default: return static_cast<double>(static_cast<int8_t>(byte())) + byte() / 256.0;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in{data, size};
    // Sides run from 0 to 39, so empty images are asked for too.
    Image* image = createImage(in.byte() % 40, in.byte() % 40);
    Image* other = createImage(in.byte() % 40, in.byte() % 40);
    if (image == nullptr || other == nullptr) return 0;
    // The mode is set before screenImage() is taken as the third target.
    setGraphicsMode(37, 23);
    Image* targets[3] = {image, other, screenImage()};
    // Each round consumes at least the operation byte, so the loop ends.
    while (in.at < in.size) {
        // One byte picks target, source and call. For example 75 gives target 0, source 25 % 3 = 1
        // and call 8 % 8 = 0, a put, Solid because 75 is odd. Source and target may be the same
        // image.
        uint8_t operation = in.byte();
        Image& target = *targets[operation % 3];
        Image& source = *targets[(operation / 3) % 3];
        uint8_t colour = in.byte();
        double x1 = in.coordinate();
        double y1 = in.coordinate();
        switch ((operation / 9) % 8) {
        case 0: putImage(target, source, x1, y1, (operation & 1) != 0 ? PutMode::Solid : PutMode::Transparent); break;
        case 1: drawLine(target, x1, y1, in.coordinate(), in.coordinate(), colour); break;
        case 2: drawBox(target, x1, y1, in.coordinate(), in.coordinate(), colour); break;
        case 3: drawFilledBox(target, x1, y1, in.coordinate(), in.coordinate(), colour); break;
        case 4: setPixel(target, x1, y1, colour); break;
        case 5: {
            int32_t value = readPixel(target, x1, y1);
            // Only -1 and the colours 0 to 255 are accepted; the trap turns anything else into a
            // crash the fuzzer reports.
            if (value < -1 || value > 255) __builtin_trap();
            break;
        }
        case 6: {
            Image* copy = getRectangle(target, x1, y1, in.coordinate(), in.coordinate());
            destroyImage(copy);
            break;
        }
        default: {
            char text[6] = {};
            for (char& character : text) character = static_cast<char>(in.byte());
            // The length is passed explicitly, since the six bytes may hold zeros anywhere and
            // need no terminator.
            drawText8x8(target, x1, y1, std::string_view(text, sizeof text), colour);
            break;
        }
        }
    }
    destroyImage(image);
    destroyImage(other);
    headless::reset();
    return 0;
}
