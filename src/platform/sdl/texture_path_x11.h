// Frames put into SDL's X11 window through the server's shared memory, over a connection of our
// own, without waiting on the server at every frame: SDL's window surface ends each update with a
// round trip, ours only waits, before the next frame is drawn into the memory, for the server's
// word that it has read the last one (long since, at the frame rate).
#pragma once
#include <cstdint>

struct SDL_Window;
struct X11Present;

// The memory the next frame is drawn into: 32-bit pixels that take 0xFFRRGGBB as they are.
struct X11Frame {
    uint32_t* pixels = nullptr;
    int32_t pitch = 0; // in pixels
    int32_t width = 0;
    int32_t height = 0;
};

// The shared-memory way onto the window; nullptr where the window is no X11 one (Wayland, the
// dummy driver), the server has no MIT-SHM, refuses the memory or reads other memory than ours
// (a remote server, another IPC namespace), or the window's pixels are not 32-bit RGB.
X11Present* openX11Present(SDL_Window* window);
// Lets go of the memory and closes the connection.
void closeX11Present(X11Present* present);
// The image for the next frame at the window's size (a new one, holding no picture, when the size
// changed), once the server has read the last put; false once the way has failed for good (an
// error from the server, or no word from it within a quarter of a second): SDL's way from then on.
bool beginX11Frame(X11Present& present, int32_t width, int32_t height, X11Frame& frame);
// Sends that part of the image to the window and returns without waiting; false when it failed.
bool putX11Frame(X11Present& present, int32_t x, int32_t y, int32_t width, int32_t height);
// Waits, as beginX11Frame does, until the server has read the last put: before SDL draws into the
// window itself, so that a late put of ours cannot land over SDL's picture.
void settleX11Present(X11Present& present);
// Whether the way still works.
bool x11PresentWorks(const X11Present& present);
// The next put asks for no word back, as from a server that loses it (tests).
void loseNextX11Completion(X11Present& present);
