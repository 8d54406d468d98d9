// Whether the video driver SDL started with can show the game to anyone.
#pragma once
#include <string>

// The reason the game cannot be shown when SDL, left to choose (requested null or empty), fell
// back to a driver that opens no window (offscreen, dummy, evdev); empty when the chosen driver
// shows windows (X11, Wayland, the console's KMS/DRM, ...) or was the one asked for.
std::string windowlessDriverProblem(const char* chosen, const char* requested);
