// The options screen's labels and the gamma step.
#include "ui/options_screen_lines.h"

#include <cstdio>

#include "core/numeric.h"

namespace {

std::string onOff(std::string_view name, int8_t option) {
    return std::string(name) + (optionOn(option) ? "on" : "off");
}

} // namespace

float nextGamma(float gamma) {
    float stepped = toSingle(gamma - 0.2);
    // The comparison is made in double precision, which keeps 0.6 (stored a hair above) in the cycle.
    if (static_cast<double>(stepped) <= 0.6) stepped = 1.2f;
    return stepped;
}

std::string gammaLabel(float gamma) {
    float shown = toSingle(2.0 - gamma);
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(shown));
    return std::string("gamma: ") + text;
}

std::array<std::string, 9> optionLabels(const Settings& record) {
    return {
        gammaLabel(record.gamma),
        std::string("detail: ") + (optionOn(record.lowDetail) ? "low" : "high"),
        onOff("music: ", record.musicOn),
        std::string("time: ") + (optionOn(record.daytime) ? "day" : "night"),
        onOff("weather: ", record.weather),
        onOff("simplified controls: ", record.simplifiedControls),
        "redefine controls",
        "reset defaults",
        "return",
    };
}
