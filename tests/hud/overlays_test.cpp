// Windshield and trip overlays: crack, portrait, bubble, banner, arrow, distance and comfort gauge.
#include "hud_fixture.h"
#include "hud/dashboard.h"
#include "trips/trips.h"

namespace {

// One scene serves all the tests: the cab at (500, 500) faces +x, with the first pickup 100 cells
// ahead and its destination 100 cells behind. Each test sets the trip fields it needs, draws, and
// reads marker pixels back from the screen.
class OverlayTest : public HudTest {
protected:
    void SetUp() override {
        // Starts from a context without pictures. A test that lends it an image takes the pointer
        // out again and destroys the image itself.
        gameContext = GameContext{};
        for (uint32_t& cell : cityMap.cells) cell = cellOpen | 3;
        session.mode = 1;
        session.running = -1;
        session.messageTime = -1000;
        // A little more than pi, which lays the blade to the left of its pivot.
        session.wiperAngle = 3.2044f;
        cab.x = 500;
        cab.y = 500; // angle 0: facing +x
        PickupSpot& spot = session.pickups[0];
        spot.pickupPoint.x = 600;
        spot.pickupPoint.y = 500;
        spot.destination.x = 400;
        spot.destination.y = 500;
        spot.fare = 50;
        spot.passengerType = 3;
        spot.tooFastLine = "too fast";
        useScreen(640, 480);
    }

    // Counts only in the square round the arrow. At 640x480 c is 34, giving columns 285 to 355 and
    // rows 0 to 68, clear of the labels at the left edge.
    int arrowPixels(int colour) {
        int c = screen.height / 14;
        return countColour(screen.width / 2 - c - 1, 0, screen.width / 2 + c + 1, 2 * c, colour);
    }

    // Trips count from 1, so trip 1 is pickups[0] and 0 means nobody aboard. The smoothed speed
    // starts equal to the preferred one, which leaves no discomfort until a test changes it.
    void passengerAboard(float preferred) {
        session.currentTrip = 1;
        session.preferredSpeed = preferred;
        session.smoothedSpeed = preferred;
    }
};

} // namespace

TEST_F(OverlayTest, ArrowIsGreenAndDownForATargetAheadRedAndUpBehind) {
    struct Case {
        int aboard;
        int nearest;
        int colour;
        int tipDy;
    };
    // Nearest pickup ahead at x 600; the destination behind at x 400.
    for (Case c : {Case{0, 1, 10, 17}, Case{1, 0, 9, -17}}) {
        // With nobody aboard the target is the nearest pickup; with a passenger it is the
        // destination, though nearestPickup is 0.
        session.currentTrip = c.aboard;
        session.nearestPickup = c.nearest;
        // A negative preferred speed leaves the comfort gauge out.
        session.preferredSpeed = -1.0f;
        clearScreen();
        drawTripOverlays(session);
        int other = c.colour == 10 ? 9 : 10;
        EXPECT_GT(arrowPixels(c.colour), 0);
        EXPECT_EQ(arrowPixels(other), 0);
        // The tip: r = 34 below or above the centre (320, 34) by half the radius.
        EXPECT_EQ(pixel(320, 34 + c.tipDy), c.colour);
    }
}

TEST_F(OverlayTest, LabelAndDistanceTexts) {
    session.nearestPickup = 1;
    drawTripOverlays(session);
    // Characters advance 7 pixels from x = 1, so the third one of the distance stands at 15 and
    // the fourth at 22.
    EXPECT_EQ(glyphAt(1, 1), glyphNumber('s')) << "short trip";
    EXPECT_EQ(glyphAt(1, 11), glyphNumber('1')) << "100m";
    EXPECT_EQ(glyphAt(15, 11), glyphNumber('0'));
    EXPECT_EQ(glyphAt(22, 11), glyphNumber('m'));
    struct Case {
        double cells;
        const char* text;
    };
    // One cell counts as one metre and the fraction is cut, so 480.9 stays 480m. 500 is still in
    // metres, while 612.7 is already given in tenths of a kilometre.
    for (Case c : {Case{480, "480m"},
                   Case{480.9, "480m"},
                   Case{500, "500m"},
                   Case{612.7, "0.6km"},
                   Case{1234, "1.2km"},
                   Case{0, "0m"}}) {
        EXPECT_EQ(distanceText(c.cells), c.text) << c.cells;
    }
}

// Only the texts give way to the stats; the arrow is still drawn.
TEST_F(OverlayTest, ShowGameStatsHidesTheLabels) {
    settings.showGameStats = -1;
    session.nearestPickup = 1;
    drawTripOverlays(session);
    EXPECT_EQ(glyphAt(1, 1), -1);
    EXPECT_GT(arrowPixels(10), 0);
}

// Neither a trip nor a nearest pickup is set, so the fresh screen must stay wholly blank.
TEST_F(OverlayTest, NothingOfTheArrowWithoutATarget) {
    drawTripOverlays(session);
    EXPECT_EQ(countAll(0), screen.width * screen.height);
}

TEST_F(OverlayTest, ComfortGaugeForPassengersOnly) {
    gameContext.gaugeFrame = createImage(40, 16);
    // The one marked pixel is the frame's top-left corner. A frame 40 wide, centred on 320, puts
    // it at x = 300.
    gameContext.gaugeFrame->pixels[0] = 66;
    struct Case {
        float preferred;
        float smoothed;
        bool gauge;
        int barColour;
    };
    // Too fast gives a bar of colour 10 to the right, too slow one of colour 9 to the left. The
    // negative preferred speed drops the gauge but not the label.
    for (Case c : {Case{0.5f, 0.8f, true, 10}, Case{0.5f, 0.2f, true, 9}, Case{-1.0f, 0.5f, false, 0}}) {
        passengerAboard(c.preferred);
        session.smoothedSpeed = c.smoothed;
        clearScreen();
        drawTripOverlays(session);
        int y = 2 * 34 + 4;
        EXPECT_EQ(pixel(300, y - 7) == 66, c.gauge) << "frame at (c.x - 20, y - 7)";
        if (c.gauge) {
            // g = +-0.3 / 0.65: the bar reaches 8 pixels right when too fast, left when too slow.
            int side = c.barColour == 10 ? 1 : -1;
            EXPECT_EQ(pixel(320 + side * 7, y + 2), c.barColour);
            // The bar must grow to one side only, so the mirrored pixel stays blank.
            EXPECT_EQ(pixel(320 - side * 7, y + 2), 0);
            EXPECT_EQ(pixel(320, y + 5), 1) << "centre mark";
            EXPECT_EQ(pixel(320, y + 8), 2);
        }
        EXPECT_GT(countColour(0, 0, 100, 20, 100 + glyphNumber('d')), 0) << "label drawn for both";
    }
    destroyImage(gameContext.gaugeFrame);
    gameContext.gaugeFrame = nullptr;
}

// Drawing the overlays also changes the trip: a passenger who is unhappy with the speed takes a
// star away. A pause, a banner or a game that is not running must each prevent that.
TEST_F(OverlayTest, ComfortCheckRunsOnlyWhenTheGaugeIsDrawn) {
    struct Case {
        bool pause;
        float ratingShowTime;
        bool running;
        int stars;
    };
    for (Case c :
         {Case{false, 0, true, 4}, Case{true, 0, true, 5}, Case{false, 10, true, 5}, Case{false, 0, false, 5}}) {
        // The fields are set afresh for each case, since the first one lowers tripStars. Preferred
        // 0.3 against smoothed 0.8 is far enough apart to cost a star, 5 to 4.
        passengerAboard(0.3f);
        session.smoothedSpeed = 0.8f;
        session.tripStars = 5;
        session.messageTime = -300;
        session.pauseRequested = c.pause ? -1 : 0;
        session.ratingShowTime = c.ratingShowTime;
        session.running = c.running ? -1 : 0;
        clearScreen();
        drawTripOverlays(session);
        EXPECT_EQ(session.tripStars, c.stars) << "pause " << c.pause << " banner " << c.ratingShowTime;
    }
}

TEST_F(OverlayTest, BannerShowsStarsAndSecondsOrTheRatingWord) {
    session.ratingShowTime = 100;
    session.tripStars = 3;
    // Gives the arrow and label a target, so that their absence below is due to the banner.
    session.nearestPickup = 1;
    struct Case {
        int mode;
        const char* text;
    };
    // Mode 1 shows the time won, 15 seconds for three stars, and mode 2 shows a rating word.
    for (Case c : {Case{1, "+15 sec"}, Case{2, "ok"}}) {
        session.mode = static_cast<int8_t>(c.mode);
        clearScreen();
        drawTripOverlays(session);
        int n = static_cast<int>(std::string(c.text).size());
        // Characters here are 10 pixels apart, so "+15 sec" starts at (640 - 70) / 2 = 285 and
        // "ok" at 310.
        int x = (640 - 10 * n) / 2;
        EXPECT_EQ(glyphAt(x, 48), glyphNumber(c.text[0])) << c.text;
        // Glyph 48 is the star. Three of them take 30 pixels from 305, so 335 must be empty.
        EXPECT_EQ(glyphAt(305, 68), 48) << "three stars centred at y + 20";
        EXPECT_EQ(glyphAt(325, 68), 48);
        EXPECT_EQ(glyphAt(335, 68), -1);
        EXPECT_EQ(arrowPixels(10), 0) << "no arrow under the banner";
        EXPECT_EQ(glyphAt(1, 1), -1) << "no label under the banner";
    }
}

TEST_F(OverlayTest, PortraitStaysWhilePausedButTheBubbleGoes) {
    Image* face = createImage(64, 64);
    face->pixels[0] = 88;
    // The passenger type is 3 and the portraits count from 0.
    gameContext.portraits[2] = face;
    passengerAboard(-1.0f);
    session.message = "hi";
    session.messageTime = 100;
    session.tripStars = 4;
    for (bool paused : {false, true}) {
        session.pauseRequested = paused ? -1 : 0;
        clearScreen();
        drawTripOverlays(session);
        // The picture is 64 wide, so its corner is at 640 - 64 = 576. The large one stands at the
        // bottom left, from row 480 - 64 = 416.
        EXPECT_EQ(pixel(576, 6), 88) << "corner portrait";
        EXPECT_EQ(pixel(0, 416) == 88, !paused) << "large portrait beside the bubble";
        EXPECT_EQ(glyphAt(310, 240) == 7, !paused) << "bubble text";
        EXPECT_EQ(glyphAt(300, 210) == 48, !paused) << "four stars";
    }
    useScreen(320, 200);
    // The loop ended paused, so the pause is lifted before the small screen is drawn.
    session.pauseRequested = 0;
    drawTripOverlays(session);
    // Halved to 32 pixels, the portrait starts at 320 - 32 = 288.
    EXPECT_EQ(pixel(288, 3), 88) << "half size on the small screen";
    gameContext.portraits[2] = nullptr;
    destroyImage(face);
}

// The crack climbs from about the height of the wiper's pivot at no damage to the top row at full
// damage. On the small screen half the damage gives row 76, half of the way up.
TEST_F(OverlayTest, CrackGrowsWithBodyDamage) {
    struct Case {
        int width, height;
        float damage;
        int lastRow;
    };
    for (Case c :
         {Case{640, 480, 0.0f, 365}, Case{640, 480, 1.0f, 0}, Case{320, 200, 1.0f, 0}, Case{320, 200, 0.5f, 76}}) {
        useScreen(c.width, c.height);
        session.car.bodyDamage = c.damage;
        session.wiperAngle = 0; // blade out of the way, to the right
        drawWindshield(session);
        // Finds the highest row holding the crack's colour 22 in the left half. It stays -1, and
        // the check fails, if there is no crack at all.
        int top = -1;
        for (int y = 0; y < c.height && top < 0; ++y)
            if (countColour(0, y, c.width / 2 - 1, y, 22) > 0) top = y;
        EXPECT_EQ(top, c.lastRow) << c.width << " damage " << c.damage;
    }
}

TEST_F(OverlayTest, DropsAndTheWiperBlade) {
    Image* drop = createImage(8, 8);
    drop->pixels[0] = 33;
    gameContext.hudIcons[4] = drop;
    // The drop's 5 selects hudIcons[4], as the icons count from 0. The last field is the active
    // flag, -1 for on and 0 for off.
    session.drops[0] = WindshieldDrop{5, Pose{}, -1};
    session.drops[0].pose.x = 100;
    session.drops[0].pose.y = 50;
    session.drops[1] = WindshieldDrop{5, Pose{}, 0};
    session.drops[1].pose.x = 200;
    session.drops[1].pose.y = 50;
    drawWindshield(session);
    // The picture's corner lies 3 pixels left of and above the drop's position (100, 50).
    EXPECT_EQ(pixel(97, 47), 33);
    EXPECT_EQ(pixel(197, 47), 0) << "inactive drops are not drawn";
    EXPECT_EQ(pixel(310, 365), 255) << "the resting blade, left of the pivot (320, 365.2)";
    gameContext.hudIcons[4] = nullptr;
    destroyImage(drop);
}
