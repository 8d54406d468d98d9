/*
 * Feeds made-up pad, key and focus input through SDL, so that it arrives by the route real input
 * takes. VirtualPad attaches a virtual joystick and holds its handle and index until unplug, while
 * the free functions push events onto SDL's queue. Each change is followed by pollEvents before
 * the call returns.
 */
#include "platform/sdl/virtual/virtual_input.h"

#include <SDL.h>

#include "platform/input.h"

namespace {

SDL_Joystick* asJoystick(void* joystick) { return static_cast<SDL_Joystick*>(joystick); }

} // namespace

VirtualPad::VirtualPad() {
    index_ = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    if (joystick_ != nullptr) {
        // An axis at 0 would be a trigger pulled halfway, so both are set to kTriggerRest before
        // the first poll.
        SDL_JoystickSetVirtualAxis(asJoystick(joystick_), SDL_CONTROLLER_AXIS_TRIGGERLEFT, kTriggerRest);
        SDL_JoystickSetVirtualAxis(asJoystick(joystick_), SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerRest);
    }
    pollEvents();
}

VirtualPad::~VirtualPad() { unplug(); }

bool VirtualPad::ready() const { return joystick_ != nullptr && SDL_IsGameController(index_); }

void VirtualPad::button(PadButton which, bool down) {
    if (joystick_ == nullptr) return;
    // The enum value is used as SDL's button number, so the two must agree.
    SDL_JoystickSetVirtualButton(asJoystick(joystick_), static_cast<int>(which), down ? 1 : 0);
    pollEvents();
}

void VirtualPad::axis(PadAxis which, int16_t value) {
    if (joystick_ == nullptr) return;
    SDL_JoystickSetVirtualAxis(asJoystick(joystick_), static_cast<int>(which), value);
    pollEvents();
}

// Closes the joystick before detaching it, and resets both fields so that the destructor's second
// call skips these steps.
void VirtualPad::unplug() {
    if (joystick_ != nullptr) SDL_JoystickClose(asJoystick(joystick_));
    joystick_ = nullptr;
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    index_ = -1;
    pollEvents();
}

void pushHostKey(HostKey key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Any key other than Up is sent as F12.
    event.key.keysym.scancode = key == HostKey::Up ? SDL_SCANCODE_UP : SDL_SCANCODE_F12;
    SDL_PushEvent(&event);
    pollEvents();
}

void pushFocusLost() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
    pollEvents();
}

void allowPadEventsWithoutFocus() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }

std::string virtualInputError() { return SDL_GetError(); }
