// ViewScratch: what the world view keeps from frame to frame for its own use: the cover mask,
// the cell copy and how far the last frame reached, the columns' rays and hits, and the tables
// it makes from the art only when the art or the frame's coins change. Owned by the drive's
// records; nothing outside the view reads it, and a fresh one only makes the first frame slower.
#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <vector>
#include "platform/graphics.h"
#include "render/column_walk.h"
#include "render/floor_sky.h"
#include "render/view_window.h"
#include "render/world_view.h"

// The rows of each column that may be marked in the cover mask, from first up to end: most
// columns mark nothing (a lone wall reads the mask but need not mark it), so clearing only these
// rows costs a little of clearing the whole mask.
struct MarkedRows {
    int32_t first = std::numeric_limits<int32_t>::max();
    int32_t end = 0;
};

// The cover mask: which pixels of the view a nearer wall already drew (column-major, x x height
// + y), with the rows of each column that may be marked.
struct CoverMask {
    std::vector<uint8_t> covered;
    int32_t height = 0;
    std::vector<MarkedRows> marked;
};

inline constexpr int32_t texelShadeLevels = 17;

// One shade plane turned round: row `level` holds the shade of every texel colour at that level,
// so that a strip looks a texel up in one row instead of stepping through the plane by colour.
struct TexelShades {
    std::array<uint8_t, static_cast<std::size_t>(texelShadeLevels) * 256> byLevel{};
};

// The plane turned round only when its levels differ from those the shades were last made from:
// comparing a plane costs a small part of turning it, and the table seldom changes in a drive.
struct TurnedShades {
    TexelShades shades;
    std::array<uint8_t, static_cast<std::size_t>(texelShadeLevels) * 256> madeFrom{};
    bool made = false;
};

// The rays of a frame's columns, turned across the field of view from the view's heading. Their
// turns and their cosines depend only on the heading, so a frame looking the way the last one
// did (a straight drive) only moves them to the viewer.
struct ColumnRays {
    std::vector<Ray> rays;
    std::vector<int32_t> walked; // the columns drawn: all, or every other in low detail
    float angle = -1.0f;
    float fov = 0.0f;
    int32_t width = 0;
    bool lowDetail = false;
};

// Four neighbouring columns' spans, lane by lane, for the ground drawn four pixels at a time.
using FloorLanes = float __attribute__((vector_size(16)));

struct ColumnQuad {
    FloorLanes q{};
    FloorLanes dx{};
    FloorLanes dy{};
    int32_t firstRow = std::numeric_limits<int32_t>::max(); // the first row any of the four draws
    int32_t allQuick = std::numeric_limits<int32_t>::max(); // the first row all four draw the quick way
};

// Where each ground colour starts in a shade plane (the colour times the level count), by the
// cell's kind and the cell's coin entry: one table read instead of the kind's colour, the coin
// and a product for every pixel. Colours past 255 keep their sum, as the plain pixel has it.
struct GroundOffsets {
    std::array<uint16_t, 8 * 256> byKindAndCoin{};
    uint16_t flash = 0;
    std::array<uint8_t, 256> madeWith{}; // the coins they were made with
    bool made = false;
};

// The day sky is the night panorama seen through the recolour table's negative, made again only
// when the panorama's pixels or the table differ from those it was made from.
struct DaySky {
    std::vector<uint8_t> madeFrom;
    std::array<uint8_t, 256> madeWith{};
    Image day;
};

struct ViewScratch {
    CoverMask cover;
    ViewWindow window;
    ViewReach reach; // how far the last frame's rays reached, for this frame's copy
    TurnedShades turned;
    ColumnRays rays;
    ColumnHits hits;
    std::vector<FloorSpan> floorSpans;
    std::vector<int32_t> quickFrom;
    std::vector<ColumnQuad> quads;
    GroundOffsets ground;
    DaySky daySky;
};
