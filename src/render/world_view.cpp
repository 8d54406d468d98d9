// The first-person view: one ray per screen column, walls drawn front to back through the cover mask.
#include "render/world_view.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>
#include "render/column_walk.h"
#include "render/floor_sky.h"
#include "render/game_context.h"
#include "render/screen.h"
#include "render/strip_pairs.h"
#include "render/view_cells.h"
#include "render/view_frame.h"
#include "render/view_scratch.h"
#include "render/view_window.h"
#include "core/numeric.h"

namespace {

// Larger scales only arise from a viewer standing on a cell edge; they would overflow the row numbers.
constexpr float largestScale = 1.0e9f;

// Every odd column of the view repeats the even column on its left: each pair of bytes from the
// view's first takes its low byte twice, sixteen pairs at a time.
void doubleColumns(const Camera& cam, Image& target) {
    using Pairs = uint16_t __attribute__((vector_size(32)));
    static_assert(std::endian::native == std::endian::little);
    uint8_t* p = target.pixels + static_cast<std::ptrdiff_t>(cam.viewTop) * target.pitch;
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(cam.viewBottom - cam.viewTop + 1) * target.pitch;
    std::ptrdiff_t i = 0;
    for (; i + static_cast<std::ptrdiff_t>(sizeof(Pairs)) <= count; i += sizeof(Pairs)) {
        Pairs pairs;
        std::memcpy(&pairs, p + i, sizeof pairs);
        pairs = (pairs & 0x00FFu) | static_cast<Pairs>(pairs << 8);
        std::memcpy(p + i, &pairs, sizeof pairs);
    }
    for (; i + 1 < count; i += 2) p[i + 1] = p[i];
}

void noteMarked(CoverMask& cover, int32_t x, int32_t first, int32_t end) {
    if (first >= end) return;
    std::vector<MarkedRows>& marked = cover.marked;
    if (static_cast<std::size_t>(x) >= marked.size()) marked.resize(static_cast<std::size_t>(x) + 1);
    MarkedRows& rows = marked[static_cast<std::size_t>(x)];
    rows.first = std::min(rows.first, first);
    rows.end = std::max(rows.end, end);
}

} // namespace

void clearCoverMask(ViewScratch& scratch, const Image& target) {
    CoverMask& cover = scratch.cover;
    const std::size_t size = static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height);
    if (cover.covered.size() != size || cover.height != target.height) {
        // A mask for another screen: a clear one of this screen's size.
        cover.covered.assign(size, 0);
        cover.height = target.height;
        cover.marked.clear();
        return;
    }
    const auto height = static_cast<std::ptrdiff_t>(cover.height);
    for (std::size_t x = 0; x < cover.marked.size(); ++x) {
        MarkedRows& rows = cover.marked[x];
        const std::ptrdiff_t column = static_cast<std::ptrdiff_t>(x) * height;
        const std::ptrdiff_t begin =
            std::clamp(column + rows.first, std::ptrdiff_t{0}, static_cast<std::ptrdiff_t>(size));
        const std::ptrdiff_t end = std::clamp(column + rows.end, begin, static_cast<std::ptrdiff_t>(size));
        std::fill(cover.covered.begin() + begin, cover.covered.begin() + end, uint8_t{0});
        rows = MarkedRows{};
    }
}

int32_t coverMarkedEnd(const ViewScratch& scratch, int32_t x) {
    if (static_cast<std::size_t>(x) >= scratch.cover.marked.size()) return 0;
    return scratch.cover.marked[static_cast<std::size_t>(x)].end;
}

Pose viewPoseOf(const Pose& cabPose, const AngleTables& angles) {
    Pose view;
    copyPose(view, cabPose);
    turn(view, -2.0f * cabPose.turnRate, angles);
    return view;
}

namespace {

// The ray walk, over whatever the cells are read from; advanceRay reads the grid (the frame walks its
// columns four or eight at a time in column_walk.cpp, step for step the same).
// readCell gives the word of any cell; stepCell gives that of a cell the ray steps into, or false
// when the cell is off the grid.
template <class ReadCell, class StepCell>
const uint32_t* walkRay(Ray& ray, const CityMap& city, ReadCell readCell, StepCell stepCell) {
    int32_t cellX = truncateToInt(ray.x);
    int32_t cellY = truncateToInt(ray.y);
    uint8_t previousFlags = cellFlags(readCell(cellX, cellY));
    float t = 0.0f;
    const float limit = drawDistance / ray.zRate - ray.z;
    const float inverseX = 1.0f / ray.dirX;
    const float inverseY = 1.0f / ray.dirY;
    // The cell under the point is kept step by step instead of taking floors: crossing an x edge
    // moves one cell in x (an edge of +1.0 or -0.001 floors to the next cell either way), and
    // the other coordinate moves less than a cell, so two comparisons give its floor.
    const int32_t stepX = ray.edgeX > 0.0f ? 1 : -1;
    const int32_t stepY = ray.edgeY > 0.0f ? 1 : -1;
    float cornerX = static_cast<float>(cellX);
    float cornerY = static_cast<float>(cellY);
    // The edges ahead move only with their corners.
    float ex = cornerX + ray.edgeX;
    float ey = cornerY + ray.edgeY;
    int32_t side = 0;
    bool offGrid = false;
    for (;;) {
        const float tx = std::fabs((ray.x - ex) * inverseX);
        const float ty = std::fabs((ray.y - ey) * inverseY);
        if (tx < ty) {
            ray.x = ex;
            ray.y += ray.dirY * tx;
            t += tx;
            side = 1;
            cellX += stepX;
            cornerX = static_cast<float>(cellX);
            ex = cornerX + ray.edgeX;
            if (ray.y < cornerY) {
                cellY -= 1;
                cornerY -= 1.0f;
                ey = cornerY + ray.edgeY;
            } else if (ray.y >= cornerY + 1.0f) {
                cellY += 1;
                cornerY += 1.0f;
                ey = cornerY + ray.edgeY;
            }
        } else {
            ray.y = ey;
            ray.x += ray.dirX * ty;
            t += ty;
            side = 2;
            cellY += stepY;
            cornerY = static_cast<float>(cellY);
            ey = cornerY + ray.edgeY;
            if (ray.x < cornerX) {
                cellX -= 1;
                cornerX -= 1.0f;
                ex = cornerX + ray.edgeX;
            } else if (ray.x >= cornerX + 1.0f) {
                cellX += 1;
                cornerX += 1.0f;
                ex = cornerX + ray.edgeX;
            }
        }
        uint32_t current = 0;
        if (!stepCell(cellX, cellY, current)) {
            // The grid's edge ends every ray, even one that began inside the border wall.
            offGrid = true;
            break;
        }
        const uint8_t flags = cellFlags(current);
        // A run of cells with identical flags is one solid block.
        if (isWall(current) != 0 && flags != previousFlags) break;
        if (t >= limit) break;
        previousFlags = flags;
    }
    ray.hitSide = side;
    ray.z += ray.zRate * t;
    return offGrid ? outsideWallCell() : &mapCell(city, cellX, cellY);
}

// A cell of the grid, or false off the grid.
template <class ReadCell>
auto guardedStep(ReadCell readCell) {
    return [readCell](int32_t x, int32_t y, uint32_t& cell) {
        if (!insideCity(x, y)) return false;
        cell = readCell(x, y);
        return true;
    };
}

} // namespace

const uint32_t* advanceRay(Ray& ray, const CityMap& city) {
    const auto readCell = [&city](int32_t x, int32_t y) { return *viewCell(city, x, y); };
    return walkRay(ray, city, readCell, guardedStep(readCell));
}

namespace {

static_assert(texelShadeLevels == shadeLevelCount);

void turnShades(TexelShades& shades, const GameContext& art, int32_t plane) {
    const uint8_t* plain = shadeLevels(art, plane, 0);
    for (int32_t level = 0; level < shadeLevelCount; ++level) {
        uint8_t* row = shades.byLevel.data() + static_cast<std::ptrdiff_t>(level) * 256;
        for (int32_t colour = 0; colour < 256; ++colour) row[colour] = plain[colour * shadeLevelCount + level];
    }
}

const TexelShades& shadesOfPlane(TurnedShades& turned, const GameContext& art, int32_t plane) {
    const uint8_t* plain = shadeLevels(art, plane, 0);
    if (!turned.made || std::memcmp(turned.madeFrom.data(), plain, turned.madeFrom.size()) != 0) {
        turnShades(turned.shades, art, plane);
        std::memcpy(turned.madeFrom.data(), plain, turned.madeFrom.size());
        turned.made = true;
    }
    return turned.shades;
}

void setOutColumnRays(ColumnRays& columns, const Pose& view, float fov, int32_t width, bool lowDetail,
                      const AngleTables& angles) {
    const bool same = std::bit_cast<uint32_t>(columns.angle) == std::bit_cast<uint32_t>(view.angle) &&
                      std::bit_cast<uint32_t>(columns.fov) == std::bit_cast<uint32_t>(fov) && columns.width == width &&
                      columns.lowDetail == lowDetail;
    if (!same) {
        columns.rays.resize(static_cast<std::size_t>(width));
        columns.walked.clear();
        const float turnPerColumn = fov / static_cast<float>(width);
        const float viewHeading = headingRadians(view);
        Ray ray;
        copyPose(ray, view);
        turn(ray, fov / -2.0f, angles);
        for (int32_t x = 0; x < width; ++x) {
            turn(ray, turnPerColumn, angles);
            if (lowDetail && (x & 1) != 0) continue;
            ray.zRate = toSingle(std::cos(static_cast<double>(headingRadians(ray) - viewHeading)));
            columns.rays[static_cast<std::size_t>(x)] = ray;
            columns.walked.push_back(x);
        }
        columns.angle = view.angle;
        columns.fov = fov;
        columns.width = width;
        columns.lowDetail = lowDetail;
    }
    for (const int32_t x : columns.walked) {
        Ray& ray = columns.rays[static_cast<std::size_t>(x)];
        ray.x = view.x;
        ray.y = view.y;
        ray.z = 0.0f;
    }
}

// What the strips of a frame draw with and into.
struct WallDraw {
    const Camera& cam;
    const GameContext& art;
    const TexelShades& shades;
    CoverMask& cover;
    Image& target;
    bool day;
    bool lightning;
    bool headlights;
    StripPairs* pairs; // the frame's strips two at a time, or none to draw each at once
};

// A column's first strip meets a mask still clear between its rows (what it covers above them
// lies outside the loop), so it need not read the mask there. The column's last strip need not
// mark the rows it covers: only the ground below its bottom row reads the mask after it.
template <bool firstInColumn, bool lastInColumn>
void drawStrip(const Ray& ray, uint32_t hit, const WallDraw& draw, int32_t x, int32_t top, int32_t bottom) {
    const Camera& cam = draw.cam;
    const GameContext& art = draw.art;
    const int32_t textureNumber = cellTexture(hit);
    const bool vehicle = isVehicle(hit);
    const uint8_t* texture = nullptr;
    int32_t rows = 0;
    int32_t u = 0;
    float dv = 0.0f;
    if (vehicle) {
        rows = 42;
        dv = 42.0f / static_cast<float>(bottom - top);
        const int32_t slot = static_cast<int8_t>(ray.hitSide == 1 ? (hit >> 24) : (hit >> 16));
        int32_t k = floorToInt((ray.x + ray.y) * 16.0f) % 16;
        if (k < 0) k += 16;
        u = isMirrored(hit) ? 16 * slot + k : 16 * slot + 15 - k;
        // Slots come from the stamp (0-15); any other byte wraps inside the texture row.
        u &= 255;
        if (textureNumber >= 1 && textureNumber <= static_cast<int32_t>(art.vehicleTextures.size())) {
            texture = art.vehicleTextures[static_cast<std::size_t>(textureNumber - 1)].data();
        }
    } else {
        rows = 128;
        dv = 128.0f / static_cast<float>(bottom - top);
        if (ray.hitSide == 1) {
            u = floorToInt(8.0f * ray.y) % 128;
            if (u < 0) u += 128;
            if (ray.dirX < 0.0f) u = 127 - u;
        } else {
            u = floorToInt(8.0f * ray.x) % 128;
            if (u < 0) u += 128;
            if (ray.dirY > 0.0f) u = 127 - u;
        }
        if (textureNumber >= 1 && textureNumber <= static_cast<int32_t>(art.wallTextures.size())) {
            texture = art.wallTextures[static_cast<std::size_t>(textureNumber - 1)].data();
        }
    }

    Image& target = draw.target;
    const int32_t height = target.height;
    uint8_t* mask = draw.cover.covered.data() + static_cast<std::ptrdiff_t>(x) * height;
    float v = 0.0f;
    if (top < cam.viewTop) {
        v = static_cast<float>(cam.viewTop - top) * dv;
        top = cam.viewTop;
    }
    const bool day = draw.day;
    if (isRoofed(hit)) {
        // Under a roof the upper half of the texture gives way to the ceiling. A strip whose rows
        // run backwards (never drawn by a real wall) must not walk down the screen for ever.
        while (v < 64.0f && dv > 0.0f) {
            top += 1;
            v += dv;
        }
        const uint8_t ceiling = day ? 19 : 12;
        const int32_t last = std::min(top, height) - 1;
        // The screen's pitch and pixels in locals: the bytes written could otherwise change them.
        const std::ptrdiff_t pitch = target.pitch;
        uint8_t* pixel = target.pixels + static_cast<std::ptrdiff_t>(cam.viewTop) * pitch + x;
        // The column's first strip finds all its mask clear, above its rows as well.
        for (int32_t r = cam.viewTop; r <= last; ++r, pixel += pitch) {
            if (!firstInColumn && mask[r] != 0) continue;
            *pixel = ceiling;
            if (!lastInColumn) mask[r] = 255;
        }
        if (!lastInColumn) noteMarked(draw.cover, x, cam.viewTop, last + 1);
    } else if (!vehicle && !lastInColumn) {
        // No farther full-height wall reaches above a nearer one; vehicles leave the rows above free.
        const int32_t last = std::min(top, height) - 1;
        for (int32_t r = cam.viewTop; r <= last; ++r) mask[r] = 255;
        noteMarked(draw.cover, x, cam.viewTop, last + 1);
    }
    bottom = std::min(bottom, cam.viewBottom);

    const int32_t plane = day ? 2 : 1;
    const float rowHazeAtBottom = cam.rowHaze[static_cast<std::size_t>(std::clamp(bottom, 0, height - 1))];
    float haze = rowHazeAtBottom;
    if (!day) {
        if (draw.lightning) {
            haze = 1.0f;
        } else if (draw.headlights) {
            haze = rowHazeAtBottom / cam.columnLight[static_cast<std::size_t>(x)];
        }
    }
    if (textureNumber == 24 && isSeeThrough(hit)) haze += 0.3f;
    const int32_t level = std::min(roundHalfEven(16.0 * haze), 16);
    if (texture == nullptr) return; // no such texture: nothing to show

    if (top > bottom) return;
    const uint8_t* shade = draw.shades.byLevel.data() + static_cast<std::ptrdiff_t>(level) * 256;
    std::array<uint8_t, 256> belowZero; // a level the camera's haze never gives: read the plane itself
    if (level < 0) {
        const uint8_t* plain = shadeLevels(art, plane, 0) + level;
        for (int32_t colour = 1; colour < 256; ++colour) belowZero[colour] = plain[colour * shadeLevelCount];
        shade = belowZero.data();
    }
    const TexelRows strip{target.pixels + static_cast<std::ptrdiff_t>(top) * target.pitch + x,
                          target.pitch,
                          mask + top,
                          bottom - top + 1,
                          texture + u,
                          shade};
    // v is never negative and the row is held at the texture's last, so trunc(min(v, rows)) is
    // the texel row: one conversion instead of a branch per texel row passed.
    WallStrip wallStrip{strip, v, dv, static_cast<float>(rows - 1), vehicle ? 8 : 7, !firstInColumn, !lastInColumn};
    if (!lastInColumn) noteMarked(draw.cover, x, top, bottom + 1);
    // Shades made for this strip alone last only as long as this call: such a strip never waits.
    if (draw.pairs != nullptr && shade != belowZero.data()) {
        takeStrip(*draw.pairs, wallStrip, lastInColumn);
    } else {
        drawStripAlone(wallStrip);
    }
}

} // namespace

void drawWallColumn(const Ray& ray, uint32_t hit, const ViewScene& scene, const Camera& cam, const GameContext& art,
                    ViewScratch& scratch, Image& target, int32_t x, int32_t top, int32_t bottom) {
    TexelShades shades;
    turnShades(shades, art, scene.day ? 2 : 1);
    const WallDraw draw{cam, art, shades, scratch.cover, target, scene.day, scene.lightning, scene.headlights, nullptr};
    drawStrip<false, false>(ray, hit, draw, x, top, bottom);
}

void drawView(const ViewScene& scene, const CityMap& city, const Camera& cam, const GameContext& art,
              const AngleTables& angles, ViewScratch& scratch, Image& target) {
    const int32_t width = target.width;
    const float fov = scene.fov;
    const float scaleNumerator = 128.0f * cam.projectionUnit;
    const bool lowDetail = scene.lowDetail;

    clearCoverMask(scratch, target);
    const ViewFrame frame = viewFrameOf(scene);
    const Pose& view = scene.view;
    const ViewWindow* window = &scratch.window;
    // The copy reaches as far as the last frame's rays did, and a little more.
    const ViewLook look{fov, width, lowDetail};
    fillViewWindowReached(scratch.window, city, view, look, scratch.reach, angles);
    drawSky(scene, cam, art, scratch, target);
    const TexelShades& shades = shadesOfPlane(scratch.turned, art, scene.day ? 2 : 1);
    StripPairs pairs;
    const WallDraw draw{cam, art, shades, scratch.cover, target, scene.day, scene.lightning, scene.headlights, &pairs};

    std::vector<FloorSpan>& floorSpans = scratch.floorSpans;
    floorSpans.assign(static_cast<std::size_t>(width), FloorSpan{});

    // Every column's ray first, then their walks four or eight at a time, then the strips column by column.
    ColumnRays& rays = scratch.rays;
    setOutColumnRays(rays, view, fov, width, lowDetail, angles);
    std::vector<Ray>& columnRays = rays.rays;
    const std::vector<int32_t>& walked = rays.walked;
    ColumnHits& columnHits = scratch.hits;
    walkColumns(columnRays, walked, city, *window, columnHits);
    scratch.reach = reachOf(columnHits, view, city, look);

    // The strips go two at a time (strip_pairs.h); low detail draws every other column.
    for (const int32_t x : walked) {
        Ray& column = columnRays[static_cast<std::size_t>(x)];
        int32_t bottom = 0;
        bool first = true;
        for (int32_t h = columnHits.first[static_cast<std::size_t>(x)]; h >= 0;
             h = columnHits.hits[static_cast<std::size_t>(h)].next) {
            const RayHit& found = columnHits.hits[static_cast<std::size_t>(h)];
            column.x = found.x;
            column.y = found.y;
            column.z = found.z;
            column.hitSide = found.side;
            const uint32_t hit = found.cell != nullptr ? *found.cell : outsideWall;
            const float s = std::min(scaleNumerator / column.z, largestScale);
            int32_t top = roundSmallHalfEven(static_cast<float>(cam.horizonRow) - cam.wallAboveHorizon * s);
            bottom = roundSmallHalfEven(static_cast<float>(top) + s);
            if (isVehicle(hit)) top = roundSmallHalfEven(heightFactor(hit) * s + static_cast<float>(top));
            if (column.z < drawDistance) {
                const bool last = !isSeeThrough(hit);
                if (first && last) {
                    drawStrip<true, true>(column, hit, draw, x, top, bottom);
                } else if (first) {
                    drawStrip<true, false>(column, hit, draw, x, top, bottom);
                } else if (last) {
                    drawStrip<false, true>(column, hit, draw, x, top, bottom);
                } else {
                    drawStrip<false, false>(column, hit, draw, x, top, bottom);
                }
                first = false;
            }
        }
        if (bottom + 1 < cam.viewBottom) floorSpans[static_cast<std::size_t>(x)] = floorSpan(column, view, bottom + 1);
    }
    finishStrips(pairs);
    drawFloorRows(frame, floorSpans, view, *window, cam, art, scratch, target);
    if (lowDetail) doubleColumns(cam, target);
}
