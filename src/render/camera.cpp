// The camera record and the screen-sized tables of the ray-cast view.
#include "render/camera.h"

#include <cmath>
#include <limits>
#include "render/screen.h"
#include "core/numeric.h"
#include "core/session_state.h"

Camera camera;
std::vector<float> rowHaze;
std::vector<uint8_t> rowLevel;
std::vector<float> rowFloorDistance;
std::vector<float> columnLight;
std::vector<uint8_t> coverMask;

// Reads the screen's size and the session's dashboard height, so both must be current before the
// call.
void setupCamera(Camera& cam) {
    const int32_t width = screen.width;
    const int32_t height = screen.height;
    cam.viewTop = 0;
    cam.viewBottom = roundHalfEven(height - session.dashboardHeight * 0.74);
    cam.horizonRow = roundHalfEven(height * 0.42);
    cam.projectionUnit = toSingle(height / 6.0);
    cam.wallAboveHorizon = 0.85f;

    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    rowHaze.assign(h, 0.0f);
    columnLight.assign(w, 0.0f);
    rowFloorDistance.assign(h, 0.0f);
    coverMask.assign(w * h, 0);
    rowLevel.assign(h, 0);

    // The headlights: a band of 2n columns around the centre, brightest in the middle.
    const int32_t n = roundHalfEven(width * 0.2);
    // At width 320, n is 64: the centre column gets 0.5, a column 32 away 0.75, and those 64 or
    // more away 1.0.
    for (int32_t x = 0; x < width; ++x) {
        const double a = std::abs(x - width / 2.0);
        columnLight[static_cast<std::size_t>(x)] = a < n ? toSingle(1.0 - 0.5 * (1.0 - a / n)) : 1.0f;
    }

    // At height 200 the horizon is row 84 and floorScale times eyeRows is about 640, so the ground
    // ten rows below it lies at 64. Rows above the horizon get negative distances.
    const double floorScale = cam.projectionUnit / (cam.horizonRow / 128.0);
    const double eyeRows = cam.horizonRow * (1.0 - cam.wallAboveHorizon);
    for (int32_t y = 0; y < height; ++y) {
        const auto row = static_cast<std::size_t>(y);
        // At height 200, t is 0 at row 89, just below the horizon, and reaches 1 fifty rows to
        // either side. The cap keeps rowLevel within 0 to 16.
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

// 320x200 divides to exactly 1.6f and gets 65 degrees; 640x480 gets 60 and 1280x720 gets 75.
float fieldOfView() {
    const float r = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    if (r > 1.7f) return 75.0f;
    if (r >= 1.6f) return 65.0f;
    return 60.0f;
}
