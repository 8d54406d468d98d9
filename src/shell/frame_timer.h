// The 1024 Hz tick, clock seconds and the FpsCounter with its frame scale factor.
#pragma once
#include <cstdint>
#include <string>

struct FpsCounter {
    double scale = 1.0;
    char fpsText[6] = "0";
    double lastTime = -1.0;
    double frameTime = 0.0;
    int32_t frameCount = -1;
    float fps = 0.0f;
};

extern FpsCounter fpsCounter;

// Installs the tick handler on vector 0x70 through the CMOS clock and the interrupt controllers.
void installTick();
void uninstallTick();
// Tick count / 1024.0.
double clockSeconds();

void fpsReset(FpsCounter& counter);
void fpsTick(FpsCounter& counter);
std::string fpsText(const FpsCounter& counter);
double fpsScale(const FpsCounter& counter);
