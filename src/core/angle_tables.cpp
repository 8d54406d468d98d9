// The cosine and sine tables over tenths of a degree.
#include "core/angle_tables.h"
#include <cmath>
#include "core/numeric.h"

void buildAngleTables(AngleTables& tables) {
    // The angle is summed in single precision, so the tables drift a little from the exact
    // angles (row 900 is not quite a right angle); everything that moves relies on that.
    float theta = 0.0f;
    for (int32_t i = 0; i <= 3600; ++i) {
        double radians = static_cast<double>(theta) / 10.0;
        tables.cosine[i] = toSingle(std::cos(radians));
        tables.sine[i] = toSingle(std::sin(radians));
        theta = toSingle(static_cast<double>(theta) + 0.017453278435601127);
    }
}
