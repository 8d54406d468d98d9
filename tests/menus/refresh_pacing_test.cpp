// Screens paced by fixed steps keep their pace on a display that holds each present until its
// next refresh, as a 60 Hz monitor with vsync does.
#include <gtest/gtest.h>

#include "key_script.h"
#include "menu_fixture.h"
#include "platform/headless/headless.h"
#include "test_game.h"
#include "ui/menu.h"
#include "ui/system_screens.h"

namespace {

constexpr double refresh = 1.0 / 60.0;

class RefreshPacing : public ::testing::Test, public TestGame {};

TEST_F(RefreshPacing, OpeningSlideAndTransitionKeepTheirTimeAtSixtyHertz) {
    struct Case {
        int32_t width, height;
        double slideSeconds;      // one 10 ms step per slide position: 200 / 2 or 480 / 5
        double transitionSeconds; // the order values run to 68 or 92 at 50 units a second
    };
    for (Case c : {Case{320, 200, 1.00, 1.38}, Case{640, 480, 0.96, 1.86}}) {
        SCOPED_TRACE(c.width);
        resetKeys();
        ScreenFixture fixture(screen, font, c.width, c.height);
        art.menuBackdrop = createImage(c.width, c.height);
        drawFilledBox(*art.menuBackdrop, 0, 0, c.width - 1, c.height - 1, 3);
        headless::setRefreshRate(60);

        // The bars and the mark: five fades of 24 steps of 20 ms and the half-second hold.
        double slideShown = -1.0;
        headless::setPresentHook([&] {
            const headless::Frame& frame = headless::lastFrame();
            if (slideShown < 0 && frame.pixels[static_cast<size_t>(c.height - 1) * static_cast<size_t>(c.width)] == 3)
                slideShown = virtualSeconds();
        });
        const double start = virtualSeconds();
        runOpeningAnimation(ui);
        const double end = virtualSeconds();
        headless::setPresentHook(nullptr);
        // The slide's first visible position is its second step, due 10 ms after the fades end.
        // A picture is on the display one refresh after it is drawn at most, and a step may be
        // drawn up to one step late behind the present before it.
        const double late = refresh + 0.01 + 0.002;
        EXPECT_GE(slideShown - start, 2.91 - 0.002);
        EXPECT_LE(slideShown - start, 2.91 + late);
        EXPECT_GE(end - start, 2.9 + c.slideSeconds - 0.002);
        EXPECT_LE(end - start, 2.9 + c.slideSeconds + late);

        const double before = virtualSeconds();
        screenTransition(ui, Reveal);
        EXPECT_NEAR(virtualSeconds() - before, c.transitionSeconds, refresh + 0.002);
        headless::setRefreshRate(0);
        destroyImage(art.menuBackdrop);
        art.menuBackdrop = nullptr;
    }
}

} // namespace
