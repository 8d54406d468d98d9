// Minimap: the origin and zoom, the cell colours, the cab triangle and the engine notice.
#include "hud_fixture.h"
#include "hud/dashboard.h"
#include "render/floor_sky.h"
#include "shell/game_state_reset.h"

namespace {

class MinimapTest : public HudTest {
protected:
    void SetUp() override {
        resetGameState();
        for (uint32_t& cell : cityMap.cells) cell = cellOpen | 3;
        for (size_t i = 0; i < gameContext.shadeTable.size(); ++i) gameContext.shadeTable[i] = 0;
        gameContext.shadeTable[27 * 17 + 4] = 44; // plane 1, ground colour 27, level 4
        session.car.engineOn = -1;
        session.car.minimapZoom = 0;
        cab.x = 500;
        cab.y = 500;
        useScreen(640, 480);
    }

    static void mark(int x, int y, uint32_t flags) {
        cityMap.cells[static_cast<size_t>(x) * cityCells + static_cast<size_t>(y)] |= flags;
    }
    // The minimap pixel of column i and row j of the window.
    static int mapPixel(int i, int j) { return pixel(540 + i, 394 + j); }
};

} // namespace

TEST_F(MinimapTest, OriginFollowsTheCabAndStopsAtTheEdges) {
    struct Case {
        float position;
        bool zoom;
        int origin;
    };
    for (Case c : {Case{30, false, 2},
                   Case{1000, false, 824},
                   Case{500, false, 400},
                   Case{500.5f, false, 400},
                   Case{501.5f, false, 402},
                   Case{500, true, 300},
                   Case{10, true, 4},
                   Case{1010, true, 624}}) {
        SetUp();
        int s = c.zoom ? 4 : 2;
        session.car.minimapZoom = c.zoom ? -1 : 0;
        cab.x = c.position;
        cab.y = 500;
        // Cell column origin + 10 s shows in window column 10.
        mark(c.origin + 10 * s, 500, cellPickup);
        session.frameCounter = 1;
        drawMinimap(cityMap);
        int j = (500 - (c.zoom ? 340 : 420)) / s;
        int flash = pickupFlashColour(session);
        EXPECT_EQ(mapPixel(10, j), flash) << c.position << (c.zoom ? " zoomed" : "");
        EXPECT_NE(mapPixel(9, j), flash);
        EXPECT_NE(mapPixel(11, j), flash);
    }
}

TEST_F(MinimapTest, VerticalOriginUsesTheShorterWindow) {
    struct Case {
        float position;
        int origin;
    };
    for (Case c : {Case{50, 2}, Case{1000, 864}, Case{300, 220}}) {
        SetUp();
        cab.y = c.position;
        mark(400 + 20, c.origin + 6, cellPickup);
        drawMinimap(cityMap);
        EXPECT_EQ(mapPixel(10, 3), pickupFlashColour(session)) << c.position;
    }
}

TEST_F(MinimapTest, CellColoursInTheirOrder) {
    mark(420, 440, cellPickup);
    uint32_t* wall = &cityMap.cells[430 * cityCells + 440];
    *wall = (24 << 3) | 0x0100; // texture 24 beside an open cell
    for (int x = 440; x <= 446; ++x)
        for (int y = 436; y <= 440; ++y)
            cityMap.cells[static_cast<size_t>(x) * cityCells + y] = 0x0107; // a closed block
    drawMinimap(cityMap);
    EXPECT_EQ(mapPixel(10, 10), 1) << "pickup, frame 0";
    EXPECT_EQ(mapPixel(15, 10), 255) << "texture 24";
    EXPECT_EQ(mapPixel(16, 10), 255) << "its neighbour s lower in x is 24";
    EXPECT_EQ(mapPixel(20, 10), 55) << "closed beside open";
    EXPECT_EQ(mapPixel(21, 10), 255) << "closed between closed";
    EXPECT_EQ(mapPixel(23, 10), 255);
    EXPECT_EQ(mapPixel(24, 10), 55) << "open beside closed";
    EXPECT_EQ(mapPixel(40, 40), 44) << "open ground, shaded to level 4";
}

TEST_F(MinimapTest, CabTriangleShrinksWithZoom) {
    struct Case {
        bool zoom;
        int reach;
    };
    for (Case c : {Case{false, 6}, Case{true, 3}}) {
        SetUp();
        session.car.minimapZoom = c.zoom ? -1 : 0;
        drawMinimap(cityMap);
        // Facing +x: the tip lies L pixels right of the cab's pixel.
        int cabI = c.zoom ? 50 : 50, cabJ = 40;
        EXPECT_EQ(mapPixel(cabI + c.reach, cabJ), 9) << c.zoom;
        EXPECT_NE(mapPixel(cabI + c.reach + 1, cabJ), 9) << c.zoom;
    }
}

TEST_F(MinimapTest, EngineNoticeReplacesTheMapOnBothScreens) {
    struct Case {
        int width, height;
        float temp;
        int colour;
        char key;
    };
    for (Case c : {Case{640, 480, 0.0f, 10, 's'}, Case{640, 480, 4.0f, 10, 's'}, Case{320, 200, 4.5f, 5, '*'}}) {
        useScreen(c.width, c.height);
        session.car.engineOn = 0;
        session.car.engineTemp = c.temp;
        drawMinimap(cityMap);
        int w = c.width, h = c.height;
        EXPECT_EQ(pixel(w - 50, h - 70), c.colour) << c.temp;
        EXPECT_EQ(pixel(w - 5, h - 63), 255) << "shadow";
        EXPECT_EQ(glyphAt(w - 92, h - 78), glyphNumber(c.key));
        EXPECT_EQ(pixel(w - 91, h - 78), 204) << "key cap style";
        EXPECT_EQ(glyphAt(w - 72, h - 78), glyphNumber(c.key == 's' ? 's' : 'o'));
        EXPECT_EQ(pixel(w - 50, h - 20), 0) << "no map below";
    }
}

TEST_F(MinimapTest, NoMapOnTheSmallScreenOrInLowDetail) {
    useScreen(320, 200);
    drawMinimap(cityMap);
    EXPECT_EQ(countAll(0), 320 * 200);
    useScreen(640, 480);
    settings.lowDetail = -1;
    drawMinimap(cityMap);
    EXPECT_EQ(countAll(0), 640 * 480);
}

TEST_F(MinimapTest, CabInTheLastCornerReadsNoFurtherThanTheGrid) {
    cab.x = 1023.5f;
    cab.y = 1023.5f;
    session.car.minimapZoom = -1;
    drawMinimap(cityMap);
    EXPECT_EQ(mapPixel(98, 80), 44) << "row 1024 reads the top of the next column";
}
