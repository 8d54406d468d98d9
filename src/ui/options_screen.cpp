// The options screen: six settings, the key redefinition, the defaults and the way back.
#include "ui/options_screen.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/graphics.h"
#include "platform/input.h"
#include "render/present.h"
#include "render/screen.h"
#include "core/frame_timer.h"
#include "core/numeric.h"
#include "core/settings.h"
#include "sound/sound_state.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "ui/menu_sound.h"
#include "ui/options_screen_lines.h"
#include "ui/text.h"

namespace {

// Runs the settings page as a loop that polls the keys, redraws the page from the current settings
// and carries out the selected line. Changes take effect at once in the settings, and those with a
// copy in the screen or the sound state are passed on there as well. Saving happens once, after
// the loop, whichever way the player leaves. The line numbers from 1 to 9 tie the labels, the
// highlight and the commands together, so all three must change together.
constexpr int32_t lineCount = 9;
constexpr int32_t returnLine = 9;
constexpr const char* optionsNotSaved = "your options could not be saved.";

struct Redefinable {
    int32_t slot;
    std::string_view label;
};
// The array order is the order of the prompts, not of the slots: handbrake, slot 10, is asked for
// before wiper, slot 9.
constexpr std::array<Redefinable, 12> redefinitionOrder{{
    {1, "up-accelerate"},
    {2, "down-brake"},
    {3, "turn left"},
    {4, "turn right"},
    {7, "start engine"},
    {8, "reverse"},
    {10, "handbrake"},
    {9, "wiper"},
    {12, "toggle map"},
    {11, "map zoom"},
    {13, "find home"},
    {14, "smooth movement"},
}};

// The sound state holds its own copy of the switch, so this has to follow each change of the
// setting.
void copyMusicSwitch(SoundState& sound, const Settings& settings) { sound.channels[0].musicOn = settings.musicOn; }

// All bindings are cleared first, so a key from the old layout can be given to a different action.
// Each prompt returns only with a key bound, so the loop leaves none of the listed slots empty.
void redefineControls(Ui& ui) {
    clearBindings(ui.keys);
    bindKey(ui.keys, Select, 28); // Enter and Esc keep their meaning whatever else changes
    bindKey(ui.keys, Exit, 1);
    for (const Redefinable& action : redefinitionOrder) promptForKey(ui, action.slot, action.label);
}

// Carries out the command of one line; true when the screen is to be left.
bool performLine(Ui& ui, Settings& settings, int32_t line) {
    // The cases follow the order of the labels on the page; a new line needs its place in both.
    switch (line) {
    case 1:
        // Repeated presses run through 1.2, 1.0, 0.8 and 0.6, which the label shows as 0.8, 1, 1.2
        // and 1.4.
        settings.gamma = nextGamma(settings.gamma);
        applyGamma(ui.screen, settings.gamma);
        break;
    case 2: settings.lowDetail = flippedOption(settings.lowDetail); break;
    case 3:
        settings.musicOn = flippedOption(settings.musicOn);
        copyMusicSwitch(ui.sound, settings);
        break;
    case 4: settings.daytime = flippedOption(settings.daytime); break;
    case 5: settings.weather = flippedOption(settings.weather); break;
    case 6: settings.simplifiedControls = flippedOption(settings.simplifiedControls); break;
    case 7: redefineControls(ui); break;
    case 8:
        makeDefaults(settings, ui.keys, ui.screen.mode);
        // The defaults change the settings record, so the gamma and the music switch must be
        // passed on again.
        applyGamma(ui.screen, settings.gamma);
        copyMusicSwitch(ui.sound, settings);
        break;
    default: return true;
    }
    return false;
}

} // namespace

// The labels are made anew on every call, so a changed setting shows on the next page drawn. The
// backdrop comes first because it covers the frame, and it also moves the counter on, which makes
// the bar's shadow flicker.
void drawOptionsPage(Ui& ui, const Settings& record, int32_t selected) {
    Image& frame = frameOf(ui);
    drawScrollingBackdrop(frame, ui.art, ui.frameCounter);
    std::array<std::string, 9> labels = optionLabels(record);
    drawTitle(ui.font, frame, "options");
    drawOptionLines(ui, labels, selected);
}

void drawOptionLines(Ui& ui, const std::array<std::string, 9>& labels, int32_t selected) {
    Image& frame = frameOf(ui);
    // The ninth line starts at 32 + 8 * 16 = 160 and its bar ends by 175, so the list fits a
    // 200-row screen.
    int32_t y = 32;
    for (int32_t i = 1; i <= lineCount; ++i, y += 16) {
        const std::string& label = labels[static_cast<size_t>(i - 1)];
        // Each character is 10 pixels wide: "return" takes 60, so on a 320-pixel frame it starts
        // at x 130.
        int32_t w = 10 * static_cast<int32_t>(label.size());
        int32_t x = roundHalfEven((frame.width - w) / 2.0);
        if (i == selected) {
            // Drawn on even counts only, and before the bar, which hides all but its right and
            // lower edges.
            if (ui.frameCounter % 2 == 0) drawFilledBox(frame, x - 3, y + 4, x + w + 7, y + 15, 120);
            drawFilledBox(frame, x - 5, y + 2, x + w + 5, y + 13, 9);
        }
        drawText(ui.font, frame, x, y + 3, label, 1);
    }
}

// The page is drawn before the key is acted on, so a move or a changed value appears one pass
// later.
void runOptionsScreen(Ui& ui, Settings& settings) {
    Image& frame = frameOf(ui);
    drawScrollingBackdrop(frame, ui.art, ui.frameCounter);
    drawTitle(ui.font, frame, "options");
    screenTransition(ui, Reveal);
    int32_t selected = 1;
    bool leaving = false;
    while (!leaving) {
        double passStart = clockSeconds(ui.clock);
        pollControls(ui);
        drawOptionsPage(ui, settings, selected);
        if (wasReleased(ui.keys, Accelerate)) {
            if (--selected < 1) selected = lineCount;
            startMenuBlip(ui.sound);
        } else if (wasReleased(ui.keys, Brake)) {
            if (++selected > lineCount) selected = 1;
            startMenuBlip(ui.sound);
        } else if (wasReleased(ui.keys, Exit)) {
            selected = returnLine;
            leaving = true;
        } else if (wasReleased(ui.keys, Select)) {
            // Redefining the controls holds this pass until all the prompts are answered; the next
            // pass paints the page over them.
            leaving = performLine(ui, settings, selected);
        }
        if (leaving) break;
        presentFrame(ui.screen);
        updateSound(ui.sound);
        fpsTick(ui.fps, ui.clock);
        while (clockSeconds(ui.clock) - passStart < 1.0 / 30.0) sleepMs(0);
        // After the sound update, so a blip raised in this pass has had its chance to sound.
        endMenuBlip(ui.sound);
    }
    // The options stay in force for this run; the player is told before they leave that the
    // next start will not have them.
    if (!saveSettings(settings, ui.keys)) {
        // Drawn afresh with the return line selected, since the last page may still show another
        // line or a key prompt.
        drawOptionsPage(ui, settings, returnLine);
        // One line below the nine, where it hides none of them.
        drawSpeechBubble(ui.font, frame, optionsNotSaved, -1, frame.height - 16);
        presentFrame(ui.screen);
        waitSelectOrExit(ui);
    }
    // Dissolves whatever was drawn last, either the page or the page with the message.
    screenTransition(ui, Cover);
    silenceEffects(ui.sound);
}

void promptForKey(Ui& ui, int32_t slot, std::string_view label) {
    Image& frame = frameOf(ui);
    if (ui.art.menuBackdrop != nullptr) putImage(frame, *ui.art.menuBackdrop, 0, 0, PutMode::Solid);
    tintScreen(frame, ui.art, 2);
    int32_t m = roundHalfEven(frame.height / 2.0);
    drawText(ui.font, frame, -1, m - 10, "press key for", 2);
    drawText(ui.font, frame, -1, m + 2, label, 2);
    for (;;) {
        // Presenting at the top of the loop also shows the refusal message written at the bottom,
        // before the next key is awaited.
        presentFrame(ui.screen);
        int32_t scancode = waitKeyPress(ui);
        // A refused key leaves the slot still to be filled, so the loop asks again with the prompt
        // in place.
        if (bindKey(ui.keys, slot, scancode)) return;
        drawText(ui.font, frame, -1, m + 20, "key already used, try another", 2);
    }
}
