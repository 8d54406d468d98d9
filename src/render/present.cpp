// Frame presentation: the whole back buffer to the visible page.
#include "render/present.h"
#include "platform/machine.h"

namespace {
constexpr uint32_t vgaWindow = 0xA0000;
constexpr size_t vgaWords = 16000; // 320 x 200 bytes
} // namespace

void presentFrame(Screen& target) {
    if (target.backBuffer == nullptr) return;
    if (target.mode == 3) {
        // Straight into display memory in 32-bit words; the 320-wide buffer has no row padding.
        // A buffer smaller than the VGA page (never made by the set-up) is not read past its end.
        const Image& buffer = *target.backBuffer;
        if (buffer.storage.size() < vgaWords * 4) return;
        copyToLinear(vgaWindow, reinterpret_cast<const uint32_t*>(buffer.pixels), vgaWords);
    } else if (target.mode == 4) {
        putImage(*screenImage(), *target.backBuffer, 0, 0, PutMode::Solid);
    }
}
