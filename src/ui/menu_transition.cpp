// The block dissolve between a page and black, paced by real time through the frame scale.
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/input.h"
#include "render/present.h"
#include "core/frame_timer.h"
#include "core/numeric.h"
#include "sound/sound_state.h"
#include "ui/menu.h"
#include "ui/system_screens.h"

void screenTransition(Ui& ui, int32_t mode) {
    Image& frame = frameOf(ui);
    int32_t k = roundHalfEven(frame.width / 32.0);
    if (k > 20) k = 20;
    if (k < 1) k = 1;
    Image* saved = createImage(frame.width, frame.height);
    if (saved == nullptr) return;
    putImage(*saved, frame, 0, 0, PutMode::Solid);
    fpsReset(ui.fps);
    float t = 0.0f;

    // The order value splits into a column part and a row part, so work them out once.
    std::vector<int32_t> columnOrder(static_cast<size_t>(frame.width));
    std::vector<int32_t> rowOrder(static_cast<size_t>(frame.height));
    for (int32_t x = 0; x < frame.width; ++x) columnOrder[static_cast<size_t>(x)] = x % k + x / k;
    for (int32_t y = 0; y < frame.height; ++y) rowOrder[static_cast<size_t>(y)] = y % k + y / k;

    bool unfinished = true;
    while (unfinished) {
        unfinished = false;
        putImage(frame, *saved, 0, 0, PutMode::Solid);
        for (int32_t y = 0; y < frame.height; ++y) {
            int32_t rowPart = rowOrder[static_cast<size_t>(y)];
            for (int32_t x = 0; x < frame.width; ++x) {
                bool pending = static_cast<float>(columnOrder[static_cast<size_t>(x)] + rowPart) >= t;
                if (pending) unfinished = true;
                if (pending == (mode == Reveal)) plotPixel(frame, x, y, 255);
            }
        }
        updateSound(ui.sound);
        presentFrame(ui.screen);
        fpsTick(ui.fps, ui.clock);
        t = toSingle(t + fpsScale(ui.fps));
    }
    destroyImage(saved);
    // Keys pressed during the dissolve are not meant for the next page, but closing the window
    // is meant for the whole program.
    for (std::string key = readKey(); !key.empty(); key = readKey()) {
        if (key == "\xFF"
                   "k")
            runExitScreen(ui);
    }
}
