// The camera record and the screen-sized tables of the ray-cast view.
#include "render/camera.h"

#include <cmath>
#include <limits>
#include "core/numeric.h"

void setupCamera(Camera& cam, int32_t width, int32_t height, int32_t dashboardHeight) {
    cam.viewTop = 0;
    cam.viewBottom = roundHalfEven(height - dashboardHeight * 0.74);
    cam.horizonRow = roundHalfEven(height * 0.42);
    cam.projectionUnit = toSingle(height / 6.0);
    cam.wallAboveHorizon = 0.85f;

    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    std::vector<float>& rowHaze = cam.rowHaze;
    std::vector<float>& columnLight = cam.columnLight;
    std::vector<float>& rowFloorDistance = cam.rowFloorDistance;
    std::vector<uint8_t>& rowLevel = cam.rowLevel;
    rowHaze.assign(h, 0.0f);
    columnLight.assign(w, 0.0f);
    rowFloorDistance.assign(h, 0.0f);
    rowLevel.assign(h, 0);

    // The headlights: a band of 2n columns around the centre, brightest in the middle.
    const int32_t n = roundHalfEven(width * 0.2);
    for (int32_t x = 0; x < width; ++x) {
        const double a = std::abs(x - width / 2.0);
        // The factor runs from 0.5 at the centre to 1 at the band's edge: for width 320, n is 64
        // and column 192 gets 0.75. With n = 0 the test fails before the division.
        columnLight[static_cast<std::size_t>(x)] = a < n ? toSingle(1.0 - 0.5 * (1.0 - a / n)) : 1.0f;
    }

    const double floorScale = cam.projectionUnit / (cam.horizonRow / 128.0);
    const double eyeRows = cam.horizonRow * (1.0 - cam.wallAboveHorizon);
    for (int32_t y = 0; y < height; ++y) {
        const auto row = static_cast<std::size_t>(y);
        // Haze is zero height / 40 rows below the horizon and full a quarter of the height from
        // there: for height 200, zero at row 89, full from row 139 down and row 39 up. Capping t
        // at 1 keeps rowLevel within 0 to 16.
        double t = std::abs((cam.horizonRow - y) + height / 40.0) / (height / 4.0);
        if (t > 1.0) t = 1.0;
        rowHaze[row] = toSingle(std::pow(t, 0.85));
        rowLevel[row] = static_cast<uint8_t>(roundHalfEven(16.0 * rowHaze[row]));
        // The horizon row itself sees no ground.
        rowFloorDistance[row] = y == cam.horizonRow ? std::numeric_limits<float>::infinity()
                                                    : toSingle(eyeRows / (y - cam.horizonRow) * floorScale);
    }
}

void copyPose(Pose& destination, const Pose& source) {
    destination = source;
    destination.z = 0.0f;
    destination.zRate = 1.0f;
}

float fieldOfView(int32_t screenWidth, int32_t screenHeight) {
    const float r = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // A 16:10 screen divides to exactly 1.6f and so gets 65; 16:9 gets 75 and 4:3 gets 60.
    if (r > 1.7f) return 75.0f;
    if (r >= 1.6f) return 65.0f;
    return 60.0f;
}
