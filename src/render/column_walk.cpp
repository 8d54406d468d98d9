#include "render/column_walk.h"

#include <algorithm>
#include <array>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include "core/numeric.h"
#include "render/view_frame.h"

namespace {

constexpr int32_t laneCount = 4;
using Floats = float __attribute__((vector_size(16)));
using Ints = int32_t __attribute__((vector_size(16)));
using Words = uint32_t __attribute__((vector_size(16)));

Floats splatFloat(float value) { return Floats{value, value, value, value}; }
Ints splatInt(int32_t value) { return Ints{value, value, value, value}; }

// yes in the lanes where mask is all ones, no where it is 0.
Floats choose(Ints mask, Floats yes, Floats no) {
    return std::bit_cast<Floats>((std::bit_cast<Ints>(yes) & mask) | (std::bit_cast<Ints>(no) & ~mask));
}

// |value|, as std::fabs gives it: the sign bit cleared.
Floats magnitude(Floats value) { return std::bit_cast<Floats>(std::bit_cast<Ints>(value) & 0x7fffffff); }

// Bit i set where lane i of the mask is all ones.
int32_t laneBits(Ints mask) {
#if defined(__SSE2__)
    return _mm_movemask_ps(std::bit_cast<__m128>(mask));
#else
    return (mask[0] & 1) | (mask[1] & 2) | (mask[2] & 4) | (mask[3] & 8);
#endif
}

// tx < ty ? tx : ty, as the scalar walk chooses its step.
Floats smaller(Floats tx, Floats ty) {
#if defined(__SSE2__)
    return std::bit_cast<Floats>(_mm_min_ps(std::bit_cast<__m128>(tx), std::bit_cast<__m128>(ty)));
#else
    return choose(tx < ty, tx, ty);
#endif
}

// x x span + y in each lane, for x and y in [0, 32768).
Ints spanIndex(Ints x, Ints y) {
#if defined(__SSE2__)
    // One multiply-add of each lane's pair of 16-bit halves.
    const __m128i pairs = std::bit_cast<__m128i>(x | (y << 16));
    return std::bit_cast<Ints>(_mm_madd_epi16(pairs, _mm_set1_epi32(1 << 16 | ViewWindow::span)));
#else
    return x * ViewWindow::span + y;
#endif
}

// The larger of a and b in each lane.
Floats larger(Floats a, Floats b) {
#if defined(__SSE2__)
    return std::bit_cast<Floats>(_mm_max_ps(std::bit_cast<__m128>(a), std::bit_cast<__m128>(b)));
#else
    return choose(a > b, a, b);
#endif
}

// The cell a coordinate lies in, one cell on where it went past a line it was not stepping
// across (walkRay's two comparisons; they never fire for the coordinate that stepped).
Ints followLine(Floats coordinate, Ints cell) {
    const Floats corner = __builtin_convertvector(cell, Floats);
    return cell + (coordinate < corner) - (coordinate >= corner + splatFloat(1.0f));
}

// A range low <= n < low + count of cell numbers, tested with one subtraction and one signed
// comparison: n - low is below count as unsigned numbers exactly when both, moved by 2^31, are
// in that order as signed ones.
struct CellRange {
    Words movedLow;
    Ints movedCount;

    CellRange(int32_t low, int32_t count)
        : movedLow(std::bit_cast<Words>(splatInt(low)) + 0x80000000u),
          movedCount(std::bit_cast<Ints>(std::bit_cast<Words>(splatInt(count)) + 0x80000000u)) {}

    Ints holds(Ints n) const { return std::bit_cast<Ints>(std::bit_cast<Words>(n) - movedLow) < movedCount; }
};

// Four rays' walks, lane by lane; a lane that is not live still steps, but nothing reads it.
struct Lanes {
    Floats x{}, y{}, t{}, limit{}, inverseX{}, inverseY{}, dirX{}, dirY{}, edgeX{}, edgeY{};
    Ints cellX{}, cellY{}, stepX{}, stepY{}, previous{}, alongX{}, live{};
};

// Where the lanes read cells: the frame's copy where it lies on the grid, and the grid beyond.
struct CellSource {
    const uint32_t* copy;
    CellRange columns; // the copy's columns and rows that lie on the grid
    CellRange rows;
    Ints corner; // the copy's index of cell (0, 0), which may lie outside it
    const CityMap* city;
};

CellSource cellSource(const ViewWindow& window, const CityMap& city) {
    const int32_t x0 = std::max(window.x0, 0);
    const int32_t y0 = std::max(window.y0, 0);
    const int32_t x1 = std::min(window.x0 + window.xCount, cityCells);
    const int32_t y1 = std::min(window.y0 + window.yCount, cityCells);
    return CellSource{window.cells.data(),
                      CellRange(x0, std::max(x1 - x0, 0)),
                      CellRange(y0, std::max(y1 - y0, 0)),
                      splatInt(-window.x0 * ViewWindow::span - window.y0),
                      &city};
}

// The lanes that stopped after a step, and those of them that stepped off the grid.
struct Stops {
    int32_t lanes = 0;
    int32_t offGrid = 0;
};

// The live lanes beyond the copy read the grid; those off the grid are marked instead.
[[gnu::noinline]] Words readBeyond(const CellSource& source, Ints cellX, Ints cellY, int32_t outside, Words cells,
                                   Ints& offGrid) {
    for (int32_t lane = 0; lane < laneCount; ++lane) {
        if ((outside & (1 << lane)) == 0) continue;
        if (!insideCity(cellX[lane], cellY[lane])) {
            offGrid[lane] = -1;
            continue;
        }
        cells[lane] = mapCell(*source.city, cellX[lane], cellY[lane]);
    }
    return cells;
}

// Steps every lane until a live one stops: the same sums, comparisons and cells as walkRay,
// the choice of edge made by masks instead of a jump.
Stops stepUntilStop(Lanes& lanes, const CellSource& source) {
    Floats x = lanes.x;
    Floats y = lanes.y;
    Floats t = lanes.t;
    Ints cellX = lanes.cellX;
    Ints cellY = lanes.cellY;
    Words previous = std::bit_cast<Words>(lanes.previous);
    const Floats limit = lanes.limit;
    const Floats inverseX = lanes.inverseX;
    const Floats inverseY = lanes.inverseY;
    const Floats dirX = lanes.dirX;
    const Floats dirY = lanes.dirY;
    const Floats edgeX = lanes.edgeX;
    const Floats edgeY = lanes.edgeY;
    const Ints stepX = lanes.stepX;
    const Ints stepY = lanes.stepY;
    const Ints live = lanes.live;
    const uint32_t* const copy = source.copy;
    for (;;) {
        const Floats ex = __builtin_convertvector(cellX, Floats) + edgeX;
        const Floats ey = __builtin_convertvector(cellY, Floats) + edgeY;
        const Floats tx = magnitude((x - ex) * inverseX);
        const Floats ty = magnitude((y - ey) * inverseY);
        const Ints alongX = tx < ty;
        const Floats nextX = choose(alongX, ex, x + dirX * ty);
        y = choose(alongX, y + dirY * tx, ey);
        x = nextX;
        t = t + smaller(tx, ty);
        cellX += alongX & stepX;
        cellY += ~alongX & stepY;
        cellX = followLine(x, cellX);
        cellY = followLine(y, cellY);

        const Ints inside = source.columns.holds(cellX) & source.rows.holds(cellY);
        const auto index = std::bit_cast<Words>((spanIndex(cellX, cellY) + source.corner) & inside);
        Words cells{copy[index[0]], copy[index[1]], copy[index[2]], copy[index[3]]};
        Ints offGrid{};
        const int32_t outside = laneBits(live & ~inside);
        if (outside != 0) cells = readBeyond(source, cellX, cellY, outside, cells, offGrid);

        // A run of cells with identical flags is one solid block.
        const Ints sameFlags = std::bit_cast<Ints>(((cells ^ previous) & 0xFF00u) == 0u);
        const Ints wall = std::bit_cast<Ints>((cells & cellWall) == cellWall);
        const Ints stop = live & (offGrid | (wall & ~sameFlags) | (t >= limit));
        previous = cells;
        const int32_t stopped = laneBits(stop);
        if (stopped == 0) continue;
        lanes.x = x;
        lanes.y = y;
        lanes.t = t;
        lanes.cellX = cellX;
        lanes.cellY = cellY;
        lanes.previous = std::bit_cast<Ints>(previous);
        lanes.alongX = alongX;
        return Stops{stopped, laneBits(offGrid)};
    }
}

// A lane that walks nowhere: it steps along harmless numbers until it is given a ray.
void idleLane(Lanes& lanes, int32_t lane) {
    lanes.x[lane] = 0.5f;
    lanes.y[lane] = 0.5f;
    lanes.t[lane] = 0.0f;
    lanes.limit[lane] = 0.0f;
    lanes.inverseX[lane] = 1.0f;
    lanes.inverseY[lane] = 1.0f;
    lanes.dirX[lane] = 0.0f;
    lanes.dirY[lane] = 0.0f;
    lanes.edgeX[lane] = 1.0f;
    lanes.edgeY[lane] = 1.0f;
    lanes.cellX[lane] = 0;
    lanes.cellY[lane] = 0;
    lanes.stepX[lane] = 0;
    lanes.stepY[lane] = 0;
    lanes.live[lane] = 0;
}

// Walks the lane's ray on from (x, y), z along it, as walkRay starts a walk.
void continueWalk(Lanes& lanes, int32_t lane, float zRate, float x, float y, float z, const ViewWindow& window) {
    // truncateToInt: the ray never lies far outside the grid, so one conversion does.
    const int32_t cellX = truncateInRange(x);
    const int32_t cellY = truncateInRange(y);
    lanes.x[lane] = x;
    lanes.y[lane] = y;
    lanes.t[lane] = 0.0f;
    lanes.limit[lane] = drawDistance / zRate - z;
    lanes.cellX[lane] = cellX;
    lanes.cellY[lane] = cellY;
    lanes.previous[lane] = static_cast<int32_t>(windowCell(window, cellX, cellY));
    lanes.live[lane] = -1;
}

// Gives the lane a ray and starts its first walk.
void startWalk(Lanes& lanes, int32_t lane, const Ray& ray, const ViewWindow& window) {
    lanes.inverseX[lane] = 1.0f / ray.dirX;
    lanes.inverseY[lane] = 1.0f / ray.dirY;
    lanes.dirX[lane] = ray.dirX;
    lanes.dirY[lane] = ray.dirY;
    lanes.edgeX[lane] = ray.edgeX;
    lanes.edgeY[lane] = ray.edgeY;
    lanes.stepX[lane] = ray.edgeX > 0.0f ? 1 : -1;
    lanes.stepY[lane] = ray.edgeY > 0.0f ? 1 : -1;
    continueWalk(lanes, lane, ray.zRate, ray.x, ray.y, ray.z, window);
}

void appendHit(ColumnHits& hits, int32_t column, const RayHit& hit) {
    const auto index = static_cast<int32_t>(hits.hits.size());
    hits.hits.push_back(hit);
    int32_t& last = hits.last[static_cast<std::size_t>(column)];
    if (last >= 0) {
        hits.hits[static_cast<std::size_t>(last)].next = index;
    } else {
        hits.first[static_cast<std::size_t>(column)] = index;
    }
    last = index;
}

} // namespace

void walkColumns(const std::vector<Ray>& rays, const std::vector<int32_t>& columns, const CityMap& city,
                 const ViewWindow& window, ColumnHits& hits) {
    hits.hits.clear();
    hits.first.assign(rays.size(), -1);
    hits.last.assign(rays.size(), -1);
    const CellSource source = cellSource(window, city);
    Lanes lanes;
    std::array<int32_t, laneCount> laneColumn{};
    std::array<float, laneCount> laneZ{};
    std::size_t next = 0;
    // Gives the lane the next column's ray, or leaves it idle.
    const auto takeNextColumn = [&](int32_t lane) {
        if (next == columns.size()) {
            idleLane(lanes, lane);
            return;
        }
        const int32_t column = columns[next++];
        const Ray& ray = rays[static_cast<std::size_t>(column)];
        laneColumn[static_cast<std::size_t>(lane)] = column;
        laneZ[static_cast<std::size_t>(lane)] = ray.z;
        startWalk(lanes, lane, ray, window);
    };
    for (int32_t lane = 0; lane < laneCount; ++lane) takeNextColumn(lane);
    while (laneBits(lanes.live) != 0) {
        const Stops stops = stepUntilStop(lanes, source);
        // Mostly one lane stops at a time: going through the stopped lanes' bits, rather than
        // asking each lane, leaves no guess of which one it was.
        for (auto stopped = static_cast<uint32_t>(stops.lanes); stopped != 0; stopped &= stopped - 1) {
            const int32_t lane = std::countr_zero(stopped);
            const auto l = static_cast<std::size_t>(lane);
            const Ray& ray = rays[static_cast<std::size_t>(laneColumn[l])];
            RayHit hit;
            hit.x = lanes.x[lane];
            hit.y = lanes.y[lane];
            hit.z = laneZ[l] + ray.zRate * lanes.t[lane];
            hit.side = lanes.alongX[lane] != 0 ? 1 : 2;
            if ((stops.offGrid & (1 << lane)) == 0) hit.cell = &mapCell(city, lanes.cellX[lane], lanes.cellY[lane]);
            appendHit(hits, laneColumn[l], hit);
            if (hit.cell != nullptr && isSeeThrough(*hit.cell)) {
                // The ray walks on from the see-through cell it stopped at.
                laneZ[l] = hit.z;
                continueWalk(lanes, lane, ray.zRate, hit.x, hit.y, hit.z, window);
            } else {
                takeNextColumn(lane);
            }
        }
    }
}

ViewReach reachOf(const ColumnHits& hits, const Pose& view, const CityMap& city, const ViewLook& look) {
    // The farthest stops each way, as the largest of x, y, -x and -y, in the lanes of one vector.
    Floats far{view.x, view.y, -view.x, -view.y};
    const Ints flipLast = Ints{0, 0, 1, 1} << 31;
    for (const RayHit& hit : hits.hits) {
        const Floats stop = std::bit_cast<Floats>(std::bit_cast<Ints>(Floats{hit.x, hit.y, hit.x, hit.y}) ^ flipLast);
        far = larger(stop, far);
    }
    // Stops lie on the grid or just past its edge; the clamp only keeps the conversion in range,
    // whatever the numbers (not a number goes to the low end). A stop lies on an edge of the cell
    // it stopped at, so that cell lies within a cell of the point.
    const auto cell = [](float coordinate) {
        constexpr float low = -4.0f;
        constexpr float high = static_cast<float>(cityCells + 4);
        const float held = coordinate > low ? (coordinate < high ? coordinate : high) : low;
        return truncateInRange(held + 8.0f) - 8;
    };
    ViewReach reach;
    reach.known = true;
    reach.lowX = cell(-far[2]) - 1;
    reach.lowY = cell(-far[3]) - 1;
    reach.highX = cell(far[0]) + 1;
    reach.highY = cell(far[1]) + 1;
    reach.x = view.x;
    reach.y = view.y;
    reach.angle = view.angle;
    reach.city = &city;
    reach.look = look;
    return reach;
}
