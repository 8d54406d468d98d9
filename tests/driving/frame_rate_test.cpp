// The same keys held for the same time bring the cab to nearly the same place at 30 and at
// 300 frames per second: every per-frame amount goes through the frame scale.
#include <cmath>
#include <cstdio>

#include "driving_fixture.h"
#include "platform/headless/headless.h"
#include "shell/program_clock.h"
#include "vehicles/weather.h"

namespace {

constexpr int32_t upArrow = 72;
constexpr int32_t rightArrow = 77;

struct Trip {
    float x = 0;
    float y = 0;
    double length = 0;
};

class FrameRateTest : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        installProgramTick(); // the frame scale is measured on the program's clock
    }

    // Eight seconds: four on the throttle, two more turning right, two coasting.
    Trip driveAt(double framesPerSecond) {
        SetUp();
        headless::reset();
        const int32_t defaults[4] = {72, 80, 75, 77};
        for (int32_t slot = 1; slot <= 4; ++slot) bindKey(keys, slot, defaults[slot - 1]);
        session.car.engineOn = -1;
        session.car.turboStage = 1;
        placeCab(200.5f, 300.5f, 0.0f, 0.0f);
        fpsReset(fps);
        const double start = headless::nowSeconds();
        headless::pressKey(upArrow);
        headless::pressKeyAt(start + 4.0, rightArrow);
        headless::releaseKeyAt(start + 6.0, upArrow);
        headless::releaseKeyAt(start + 6.0, rightArrow);
        Trip trip;
        while (headless::nowSeconds() - start < 8.0 - 1e-9) {
            const float x = cab.x;
            const float y = cab.y;
            pollControls(ui);
            DriveWorld simulation = world();
            updateCab(simulation, driveInputOf(keys), frame());
            worldUpdate(simulation, frame());
            fpsTick(fps, ui.clock);
            headless::advanceSeconds(1.0 / framesPerSecond);
            trip.length += std::hypot(cab.x - x, cab.y - y);
        }
        trip.x = cab.x;
        trip.y = cab.y;
        return trip;
    }
};

TEST_F(FrameRateTest, ThirtyAndThreeHundredFramesPerSecondEndInNearlyTheSamePlace) {
    const Trip slow = driveAt(30.0);
    const Trip fast = driveAt(300.0);
    std::printf("30 fps: (%.3f, %.3f) over %.3f; 300 fps: (%.3f, %.3f) over %.3f\n",
                slow.x,
                slow.y,
                slow.length,
                fast.x,
                fast.y,
                fast.length);
    ASSERT_GT(fast.length, 100.0); // the cab really drove
    EXPECT_NEAR(slow.length, fast.length, 0.03 * fast.length);
    EXPECT_LT(std::hypot(slow.x - fast.x, slow.y - fast.y), 0.04 * fast.length)
        << "30 fps (" << slow.x << ", " << slow.y << ") 300 fps (" << fast.x << ", " << fast.y << ")";
    EXPECT_GT(fast.y, 300.5f + 5.0f); // the right turn happened (heading grows towards +y)
}

} // namespace
