// Career statistics: the lines, the dithered background, the panel and the title.
#include "garage/career_stats.h"
#include <cmath>
#include <cstdio>
#include "garage/garage.h"
#include "render/present.h"
#include "render/screen.h"
#include "core/numeric.h"
#include "core/random_table.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "ui/text.h"

// Builds the career statistics page and shows it until the player dismisses it. showCareerStats
// takes its text from careerStatsLines and its geometry from careerStatsLayout, then paints back
// to front: band, panel, title, lines. The career is only read, while the random table moves on
// with the dithering. The count of 14 lines is also written into the layout's height, so the two
// must change together.
std::array<std::string, 14> careerStatsLines(const SessionState& career) {
    const CarState& car = career.car;
    // Rounds down, so 0.375 reads as 37 and the fuel line shows 63% full. garageOffer rounds half
    // to even instead and shows 62% for the same tank.
    auto percent = [](float gauge) { return std::to_string(floorToInt(100.0 * static_cast<double>(gauge))); };
    return {
        "game time: " + std::to_string(career.clockMinutes) + " min, " +
            std::to_string(floorToInt(career.clockSeconds)) + " sec",
        "total trips: " + std::to_string(career.totalTrips),
        "total stars: " + std::to_string(career.totalStars),
        "average rating: " + averageRatingText(career.totalStars, career.totalTrips),
        "money in bank: $" + std::to_string(career.score),
        "---",
        "top speed: " + std::to_string(career.topSpeed) + "km/h",
        "turbo: stage " + std::to_string(car.turboStage) + "/3",
        "tires: stage " + std::to_string(car.tireStage) + "/3",
        "brakes: stage " + std::to_string(car.brakeStage) + "/3",
        "radiator: stage " + std::to_string(car.radiatorStage) + "/3",
        "bodywork damage: " + percent(car.bodyDamage) + "%",
        "brake sys. damage: " + percent(car.brakeDamage) + "%",
        "fuel tank: " + std::to_string(100 - floorToInt(100.0 * static_cast<double>(car.fuelUsed))) + "% full",
    };
}

CareerStatsLayout careerStatsLayout(int32_t width, int32_t height) {
    const int32_t spacing = height > 240 ? 18 : 11;
    // 640 by 480 gives spacing 18, left 170 and top (480 - 14 * 18) / 2 = 114; 320 by 240 gives
    // 11, 10 and 43.
    return {spacing, roundHalfEven((width - 300) / 2.0), roundHalfEven((height - 14 * spacing) / 2.0)};
}

void showCareerStats(Ui& ui, const SessionState& career, RandomTable& table) {
    const Screen& screen = ui.screen;
    const int32_t w = screen.width;
    const int32_t h = screen.height;
    const auto [spacing, left, top] = careerStatsLayout(w, h);
    const std::array<std::string, 14> lines = careerStatsLines(career);

    // A diagonal band of indices 140 down to 136 with dithered borders, one draw per pixel.
    stir(table);
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            double u = 4.0 * (x + y) / w;
            int32_t index = 140 - floorToInt(u);
            // The fraction of u decides how often a pixel takes the next index down. At width 640
            // and x + y = 240, u is 1.5: the index is 139, and a draw below 0.5 makes it 138.
            if (static_cast<double>(next(table)) < u - std::trunc(u)) index -= 1;
            screen.pixels[y * screen.pitch + x] = colourNumber(index);
        }
    }

    Image& target = frameOf(ui);
    // The outline sits one pixel right of and below the panel. The panel drawn next covers its
    // left and top sides, which leaves a thin shadow on the other two.
    drawBox(target, left + 1, top - 9, w - left + 1, h - top + 11, colourNumber(2));
    drawFilledBox(target, left, top - 10, w - left, h - top + 10, colourNumber(1));
    drawTitle(ui.font, target, "stats + info");

    int32_t y = top;
    for (const std::string& line : lines) {
        drawText(ui.font, target, left, y, "*", 0);
        drawText(ui.font, target, -1, y, line, 0);
        // The rule goes 10 pixels below the text's y, and the two steps together advance by
        // exactly one spacing.
        y += 10;
        drawLine(target, left, y, w - left, y, colourNumber(45));
        y += spacing - 10;
    }
    presentFrame(ui.screen);
    waitSelectOrExit(ui);
}

std::string averageRatingText(int32_t totalStars, int32_t totalTrips) {
    float average = 0.0f;
    if (totalTrips != 0) average = static_cast<float>(totalStars) / static_cast<float>(totalTrips);
    char digits[32];
    // Cutting the text truncates instead of rounding: 14 stars in 3 trips print as 4.666667 and
    // show as "4.6".
    std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(average));
    return std::string(digits).substr(0, 3);
}
