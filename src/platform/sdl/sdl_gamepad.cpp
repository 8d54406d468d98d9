/*
 * Turns controller events into held PC keys. Each button and each direction of an axis is a source
 * with its own slot in its pad; an event gives the source an action, the action gives a key, and
 * the slot remembers that key until the source is let go. The holds of all pads go into one shared
 * record. Pads are found by SDL's instance id, so button and axis events of a pad that is not open
 * are dropped.
 */
#include "platform/sdl/sdl_gamepad.h"

#include <array>
#include <map>

#include "platform/devices/pad_keys.h"

namespace {

// Sticks and triggers act as held past a quarter of their travel.
constexpr Sint16 kDeadZone = 8192;

// One thing on a pad that can be held: a button, or one direction of an axis.
enum Source : int32_t {
    ButtonBase = 0,                                                // + SDL_GameControllerButton
    // The three ranges lie end to end, so one number can index a pad's slots. An axis has a slot
    // in each of the last two: axis 0 pushed left is AxisNegativeBase + 0, pushed right
    // AxisPositiveBase + 0.
    AxisNegativeBase = SDL_CONTROLLER_BUTTON_MAX,                  // + SDL_GameControllerAxis, pushed left or up
    AxisPositiveBase = AxisNegativeBase + SDL_CONTROLLER_AXIS_MAX, // pushed right or down, or pulled
    SourceCount = AxisPositiveBase + SDL_CONTROLLER_AXIS_MAX
};

Action buttonAction(int32_t button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Accelerate;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Brake;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return TurnLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return TurnRight;
    case SDL_CONTROLLER_BUTTON_A: return Select;
    case SDL_CONTROLLER_BUTTON_B: return Exit;
    case SDL_CONTROLLER_BUTTON_START: return Exit;
    case SDL_CONTROLLER_BUTTON_X: return Handbrake;
    case SDL_CONTROLLER_BUTTON_Y: return Reverse;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return StartEngine;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Wiper;
    case SDL_CONTROLLER_BUTTON_BACK: return ToggleMap;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return SmoothMovement;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return FindHome;
    default: return Action{};
    }
}

Action axisAction(int32_t axis, bool positive) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return positive ? TurnRight : TurnLeft;
    case SDL_CONTROLLER_AXIS_LEFTY: return positive ? Brake : Accelerate;
    // The sign is ignored: up and down are separate sources that share one action.
    case SDL_CONTROLLER_AXIS_RIGHTY: return MapZoom;
    // SDL reports a trigger from 0 upwards, so its negative direction has nothing to press.
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return positive ? Accelerate : Action{};
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return positive ? Brake : Action{};
    default: return Action{};
    }
}

struct Pad {
    SDL_GameController* controller = nullptr;
    // The key each held source pressed, so a redefinition while holding still lets go of it.
    std::array<int32_t, SourceCount> pressed{};
};

struct Pads {
    std::map<SDL_JoystickID, Pad> open;
    // What every pad's sources hold together.
    HeldKeys holds;
};

Pads& pads() {
    static Pads state;
    return state;
}

// Acts only on a change: a second "down" for a filled slot does nothing, so a stream of motion
// events presses the key once. A release uses the key stored at the press and ignores `action`,
// which is why letGo can pass an empty one.
void hold(Pad& pad, int32_t source, Action action, bool down) {
    Pads& state = pads();
    int32_t& pressed = pad.pressed[static_cast<size_t>(source)];
    if (down && pressed == 0) {
        const int32_t scancode = padKey(action);
        // Zero also marks an empty slot, so an action without a key leaves nothing for the release
        // to undo.
        if (scancode == 0) return;
        pressed = scancode;
        holdKey(state.holds, scancode);
    } else if (!down && pressed != 0) {
        const int32_t scancode = pressed;
        pressed = 0;
        letGoKey(state.holds, scancode);
    }
}

void letGo(Pad& pad) {
    for (int32_t source = 0; source < SourceCount; ++source) hold(pad, source, Action{}, false);
}

void moveAxis(Pad& pad, int32_t axis, Sint16 value) {
    // Both directions see every value: a stick going from -20000 to 20000 in one event lets go of
    // the left key, then presses the right one. At exactly 8192 neither is held.
    hold(pad, AxisNegativeBase + axis, axisAction(axis, false), value < -kDeadZone);
    hold(pad, AxisPositiveBase + axis, axisAction(axis, true), value > kDeadZone);
}

} // namespace

void openGamepads() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }

bool handleGamepadEvent(const SDL_Event& event) {
    Pads& state = pads();
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // This event carries a device index, while the later ones carry the instance id, so the id
        // is fetched here to serve as the map's key.
        SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
        if (controller == nullptr) return true;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (state.open.count(id) != 0) {
            SDL_GameControllerClose(controller); // already open: SDL lends the same one again
        } else {
            state.open[id].controller = controller;
        }
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto found = state.open.find(event.cdevice.which);
        if (found != state.open.end()) {
            // The keys go first, because the entry about to be erased is what remembers them.
            letGo(found->second);
            SDL_GameControllerClose(found->second.controller);
            state.open.erase(found);
        }
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        auto found = state.open.find(event.cbutton.which);
        // A button number past the maximum would land in the slots of the axes.
        if (found != state.open.end() && event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
            hold(found->second,
                 ButtonBase + event.cbutton.button,
                 buttonAction(event.cbutton.button),
                 event.type == SDL_CONTROLLERBUTTONDOWN);
        }
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        auto found = state.open.find(event.caxis.which);
        if (found != state.open.end() && event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
            moveAxis(found->second, event.caxis.axis, event.caxis.value);
        }
        return true;
    }
    default: return false;
    }
}

void releaseGamepads() {
    // The pads stay open with empty slots. A button still held presses again only after it is
    // released and pushed, a stick still pushed at its next motion event.
    for (auto& [id, pad] : pads().open) letGo(pad);
}

// Has to run before SDL_Quit, as the controllers are closed through SDL. With the map cleared, a
// second call finds nothing to do.
void closeGamepads() {
    Pads& state = pads();
    for (auto& [id, pad] : state.open) {
        letGo(pad);
        SDL_GameControllerClose(pad.controller);
    }
    state.open.clear();
}
