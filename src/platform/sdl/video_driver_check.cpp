#include "platform/sdl/video_driver_check.h"

#include <SDL.h>

namespace {

// SDL's drivers that draw into memory alone: nobody sees them, and nobody can press a key there.
constexpr const char* kWindowless[] = {"offscreen", "dummy", "evdev"};

} // namespace

std::string windowlessDriverProblem(const char* chosen, const char* requested) {
    // A driver named by SDL_VIDEODRIVER is the caller's choice (the tests run on the dummy one).
    if (requested != nullptr && requested[0] != '\0') return {};
    const char* driver = chosen != nullptr ? chosen : "";
    bool windowless = driver[0] == '\0';
    for (const char* name : kWindowless) windowless = windowless || SDL_strcasecmp(driver, name) == 0;
    if (!windowless) return {};
    return std::string("no display could be reached (SDL fell back to its \"") + driver +
           "\" video driver, which shows nothing); is DISPLAY or WAYLAND_DISPLAY set?";
}
