// Choosing the renderer a window presents through: the accelerated one where a real GPU draws,
// SDL's software renderer where the GL stack is itself a CPU rasteriser.
#pragma once
#include <SDL.h>

// A renderer for the window: accelerated unless its GL driver renders on the CPU, then the
// software renderer drawing straight into the window's own surface; nullptr when none starts.
SDL_Renderer* createPresentRenderer(SDL_Window* window, bool vsync);
// True for the names a CPU-rendering GL stack reports (llvmpipe, softpipe, swrast).
bool isSoftwareGlRenderer(const char* name);
