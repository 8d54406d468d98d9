// Minimap: the origin and zoom, the cell colours, the cab triangle and the engine notice.
#include "hud_fixture.h"
#include <cmath>
#include "hud/dashboard.h"
#include "render/colour_tables.h"
#include "render/floor_sky.h"
#include "core/numeric.h"
#include "vehicles/cab.h"

namespace {

// Each test draws the real minimap on a plain open city and checks single pixels against
// hand-worked cells. The last test instead compares the whole screen with a slow reference drawing
// kept in this class. Window pixel (i, j) shows cell (origin x + i * s, origin y + j * s), where s
// is 2, or 4 when zoomed.
class MinimapTest : public HudTest {
protected:
    // Tests also call this inside their case loops, to wipe the marks of the case before. That is
    // fine because useScreen frees the old back buffer first.
    void SetUp() override {
        for (uint32_t& cell : cityMap.cells) cell = cellOpen | 3;
        // With every other entry at 0, a 44 on the map shows that the plane, the ground colour and
        // the level were all looked up rightly.
        for (size_t i = 0; i < gameContext.shadeTable.size(); ++i) gameContext.shadeTable[i] = 0;
        gameContext.shadeTable[27 * 17 + 4] = 44; // plane 1, ground colour 27, level 4
        session.car.engineOn = -1;
        session.car.minimapZoom = 0;
        cab.x = 500;
        cab.y = 500;
        useScreen(640, 480);
    }

    // Cells are stored column by column, x being the major index. The flags are or-ed in, so the
    // cell stays open and keeps its ground.
    void mark(int x, int y, uint32_t flags) {
        cityMap.cells[static_cast<size_t>(x) * cityCells + static_cast<size_t>(y)] |= flags;
    }

    // The minimap drawn the plain way, every pixel from its three cells, for comparing the game's
    // drawing with: the same window, colours and cab triangle.
    uint32_t plainCell(int32_t x, int32_t y) const {
        // The index is checked as a whole, not x and y apart. Row 1024 of a column is thus row 0
        // of the next one, and y = -2 is row 1022 of the column before. A negative x wraps to a
        // huge index and gives an empty cell.
        size_t index = static_cast<size_t>(x) * cityCells + static_cast<size_t>(y);
        return index < cityMap.cells.size() ? cityMap.cells[index] : 0;
    }

    // The order of the tests is the rule: a pickup hides everything else, texture 24 in the cell
    // or either neighbour beats the edge colour, and only then does open against closed count. The
    // neighbours lie s cells lower in x and in y, so edges show on the higher side of a change.
    uint8_t plainColour(uint32_t cell, uint32_t xNeighbour, uint32_t yNeighbour, uint8_t flash) const {
        if (isPickup(cell)) return flash;
        if (cellTexture(cell) == 24 || cellTexture(xNeighbour) == 24 || cellTexture(yNeighbour) == 24) return 255;
        bool open = isOpen(cell);
        if (open != isOpen(xNeighbour) || open != isOpen(yNeighbour)) return 55;
        if (open) return gameContext.shadeTable[static_cast<size_t>(shadeIndex(1, groundColour(cell), 4))];
        return 255;
    }

    // Centres the window on the cab, except near an edge. With s 2 and half 50, position 30 is
    // below 100 and gives 2, while 1000 is above 924 and gives 1024 - 200 = 824. The low stop is
    // s, not 0, which keeps the neighbour s lower on the grid; a position just past the limit can
    // still round to 0.
    static int32_t plainOrigin(float position, int32_t s, int32_t half, int32_t span) {
        if (position < half * s) return s;
        if (position > cityCells - half * s) return cityCells - span * s;
        return roundHalfEven(position - static_cast<double>(half * s));
    }

    void drawPlainMinimap() {
        Image& target = *screen.backBuffer;
        int32_t s = session.car.minimapZoom ? 4 : 2;
        int32_t ox = plainOrigin(cab.x, s, 50, 100);
        int32_t oy = plainOrigin(cab.y, s, 40, 80);
        uint8_t flash = pickupFlashColour(session);
        int32_t cabPixelX = 0, cabPixelY = 0;
        for (int32_t i = 0; i < 100; ++i) {
            // There are 81 rows though the origin allows for a span of 80, so at the bottom stop
            // the last row asks for y = 1024.
            for (int32_t j = 0; j <= 80; ++j) {
                int32_t mx = ox + i * s, my = oy + j * s;
                int32_t x = screen.width - 100 + i, y = screen.height - 86 + j;
                // Two columns or rows can lie within one step of the cab, and the later one wins.
                // At x = 500.3 and s 2, column 50 (cell 500) and column 51 (cell 502) both
                // qualify, and 51 is kept.
                if (std::abs(cab.x - mx) < s && std::abs(cab.y - my) < s) {
                    cabPixelX = x;
                    cabPixelY = y;
                }
                target.pixels[static_cast<size_t>(y) * target.pitch + static_cast<size_t>(x)] =
                    plainColour(plainCell(mx, my), plainCell(mx - s, my), plainCell(mx, my - s), flash);
            }
        }
        // Drawn after the cells, which would otherwise paint over the triangle.
        drawMinimapCab(target, cabPixelX, cabPixelY, s);
    }

    // The minimap pixel of column i and row j of the window.
    int mapPixel(int i, int j) { return pixel(540 + i, 394 + j); }
};

} // namespace

TEST_F(MinimapTest, OriginFollowsTheCabAndStopsAtTheEdges) {
    struct Case {
        float position;
        bool zoom;
        int origin;
    };
    // The halves pin the rounding to even: 500.5 - 100 = 400.5 goes down to 400, and 501.5 - 100 =
    // 401.5 goes up to 402.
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
        // The cab's y of 500 puts the vertical origin at 420, or 340 zoomed, so the marked cell
        // falls in row 40 either way.
        int j = (500 - (c.zoom ? 340 : 420)) / s;
        int flash = pickupFlashColour(session);
        EXPECT_EQ(mapPixel(10, j), flash) << c.position << (c.zoom ? " zoomed" : "");
        // The columns on both sides must differ, so an origin wrong by one step fails too.
        EXPECT_NE(mapPixel(9, j), flash);
        EXPECT_NE(mapPixel(11, j), flash);
    }
}

TEST_F(MinimapTest, VerticalOriginUsesTheShorterWindow) {
    struct Case {
        float position;
        int origin;
    };
    // Half the height is 40 rows, or 80 cells: 50 stops at 2, 1000 stops at 1024 - 160 = 864, and
    // 300 gives 220.
    for (Case c : {Case{50, 2}, Case{1000, 864}, Case{300, 220}}) {
        SetUp();
        cab.y = c.position;
        // The cab's x of 500 gives origin 400, so this cell shows in column 10, row 3.
        mark(400 + 20, c.origin + 6, cellPickup);
        drawMinimap(cityMap);
        EXPECT_EQ(mapPixel(10, 3), pickupFlashColour(session)) << c.position;
    }
}

// The origin is (400, 420) with s 2, so row 10 shows y 440 and column i shows x 400 + 2 * i.
TEST_F(MinimapTest, CellColoursInTheirOrder) {
    mark(420, 440, cellPickup);
    uint32_t* wall = &cityMap.cells[430 * cityCells + 440];
    *wall = (24 << 3) | 0x0100; // texture 24 beside an open cell
    // The block starts above row 440 so that the y neighbour, at 438, is closed as well. Otherwise
    // column 21 would count as an edge and turn 55.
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
    // Column 24 is cell 448, open, whose x neighbour 446 is the last closed cell of the block.
    EXPECT_EQ(mapPixel(24, 10), 55) << "open beside closed";
    EXPECT_EQ(mapPixel(40, 40), 44) << "open ground, shaded to level 4";
}

TEST_F(MinimapTest, CabTriangleShrinksWithZoom) {
    struct Case {
        bool zoom;
        int reach;
    };
    // The reach times the cell step is 12 in both cases: 6 * 2 and 3 * 4.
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
    // The first two cases share a colour and key at 0 and 4.0 degrees of engineTemp, and 4.5 has
    // the other pair, so the change lies above 4.0.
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
        // Row h - 20 lies inside the map's window, which would be painted if the engine were on.
        EXPECT_EQ(pixel(w - 50, h - 20), 0) << "no map below";
    }
}

TEST_F(MinimapTest, NoMapOnTheSmallScreenOrInLowDetail) {
    useScreen(320, 200);
    drawMinimap(cityMap);
    EXPECT_EQ(countAll(0), 320 * 200);
    // A new back buffer, so the second count starts from a blank screen.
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
    // The zoomed origin is (624, 704), so this pixel asks for cell (1016, 1024), which is stored
    // as (1017, 0) and is open ground.
    EXPECT_EQ(mapPixel(98, 80), 44) << "row 1024 reads the top of the next column";
}

TEST_F(MinimapTest, MatchesThePlainDrawingOverAMixedCity) {
    // Every kind, open or closed, texture 24 now and then, pickup marks and vehicle cells, so that
    // each colour rule meets every other on the cell and on both neighbours.
    uint32_t state = 12345;
    auto draw = [&state] {
        // The fixed seed gives the same city on every run. The low 8 bits are dropped because they
        // repeat quickly in this kind of generator.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (uint32_t& cell : cityMap.cells) {
        uint32_t r = draw();
        // About one cell in eight is forced to texture 24, three in four are open, one in sixteen
        // is a pickup and one in four has the vehicle and wall flags.
        cell = (r & 7u) | ((r & 0x70u) == 0 ? (24u << 3) : ((r >> 3) & 0xF8u)) | ((r & 0x300u) != 0 ? cellOpen : 0) |
               ((r & 0xF000u) == 0 ? cellPickup : 0) | ((r & 0x30000u) == 0 ? cellVehicle | cellWall : 0);
    }
    // As 7 is odd, any 256 entries in a row all differ, so a slightly wrong shade index changes
    // the colour.
    for (size_t i = 0; i < gameContext.shadeTable.size(); ++i)
        gameContext.shadeTable[i] = static_cast<uint8_t>(i * 7 + 3);
    struct Case {
        float x, y;
        bool zoom;
        const char* where;
    };
    for (Case c : {Case{500.3f, 611.8f, false, "the middle"},
                   Case{100.25f, 80.25f, false, "origin 0: the column and row before lie off the grid"},
                   Case{200.4f, 160.2f, true, "origin 0, zoomed"},
                   Case{1023.5f, 1023.5f, true, "the last corner, row 1024 reads the next column"},
                   Case{0.5f, 1023.0f, false, "the left edge, the bottom"},
                   Case{1020.0f, 3.0f, false, "the right edge, the top"},
                   Case{377.0f, 377.0f, true, "the cab on a cell corner"}}) {
        // SetUp is not called here, as it would wipe the mixed city.
        session.car.minimapZoom = c.zoom ? -1 : 0;
        cab.x = c.x;
        cab.y = c.y;
        for (int frame = 0; frame < 2; ++frame) {
            session.frameCounter = frame;
            // The turn comes before both drawings, so they show the cab at the same heading.
            turn(cab, 37.0f, angles);
            clearScreen();
            drawPlainMinimap();
            std::string plain = region(0, 0, screen.width - 1, screen.height - 1);
            clearScreen();
            drawMinimap(cityMap);
            // The whole screen is compared, so a pixel drawn outside the window fails as well. A
            // plain true or false check keeps a failure from printing two strings of 307200 bytes.
            EXPECT_TRUE(region(0, 0, screen.width - 1, screen.height - 1) == plain) << c.where << ", frame " << frame;
        }
    }
}
