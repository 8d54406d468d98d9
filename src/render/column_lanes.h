// The column walk in lanes: four everywhere, eight where the processor has eight-float vectors
// (column_walk_eight.cpp). The lanes hold plain vector types of the compiler, so the same sums,
// comparisons and choices run in either width, each lane stepping exactly as advanceRay steps.
// For the files of the walk that instantiate it, not for the rest of the game.
#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>
#include "core/city_map.h"
#include "core/numeric.h"
#include "render/column_walk.h"
#include "render/view_frame.h"
#include "render/view_window.h"
#include "render/world_view.h"

// An eight-lane walk passes its vectors by value only between functions that its entry, compiled
// for the wide vectors, takes in whole; the calling convention they would have apart never
// applies. The warning about it comes at the end of the file that includes this one.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace columnlanes {

using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = int32_t __attribute__((vector_size(16)));
using Words4 = uint32_t __attribute__((vector_size(16)));
using Floats8 = float __attribute__((vector_size(32)));
using Ints8 = int32_t __attribute__((vector_size(32)));
using Words8 = uint32_t __attribute__((vector_size(32)));

// What a walk of four lanes asks of its vectors, in plain vector code: lanes read one by one
// where a processor's own instructions would take them all at once.
struct FourLanes {
    static constexpr int32_t laneCount = 4;
    using Floats = Floats4;
    using Ints = Ints4;
    using Words = Words4;

    // Bit i set where lane i of the mask is all ones.
    static int32_t laneBits(const Ints& mask) { return (mask[0] & 1) | (mask[1] & 2) | (mask[2] & 4) | (mask[3] & 8); }
    // True when any lane of the mask is set: the lanes taken as two 64-bit halves.
    static bool anyLane(const Ints& mask) {
        const auto halves = std::bit_cast<std::array<uint64_t, 2>>(mask);
        return (halves[0] | halves[1]) != 0;
    }
    // The words at the lanes' indexes.
    static void gather(const uint32_t* words, const Words& index, Words& found) {
        found = Words{words[index[0]], words[index[1]], words[index[2]], words[index[3]]};
    }
};

// The walk in the lanes of Vectors (FourLanes, or EightLanes in column_walk_eight.cpp).
template <class Vectors>
struct LaneWalk {
    static constexpr int32_t laneCount = Vectors::laneCount;
    using Floats = typename Vectors::Floats;
    using Ints = typename Vectors::Ints;
    using Words = typename Vectors::Words;

    static Floats splatFloat(float value) { return Floats{} + value; }
    static Ints splatInt(int32_t value) { return Ints{} + value; }

    // yes in the lanes where mask is all ones, no where it is 0.
    static Floats choose(Ints mask, Floats yes, Floats no) {
        return std::bit_cast<Floats>((std::bit_cast<Ints>(yes) & mask) | (std::bit_cast<Ints>(no) & ~mask));
    }

    // |value|, as std::fabs gives it: the sign bit cleared.
    static Floats magnitude(Floats value) { return std::bit_cast<Floats>(std::bit_cast<Ints>(value) & 0x7fffffff); }

    static int32_t laneBits(const Ints& mask) { return Vectors::laneBits(mask); }
    static bool anyLane(const Ints& mask) { return Vectors::anyLane(mask); }

    // The cell a coordinate lies in, one cell on where it went past a line it was not stepping
    // across (walkRay's two comparisons; they never fire for the coordinate that stepped).
    static Ints followLine(Floats coordinate, Ints cell) {
        const Floats corner = __builtin_convertvector(cell, Floats);
        return cell + (coordinate < corner) - (coordinate >= corner + 1.0f);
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

    // The rays' walks, lane by lane; a lane that is not live still steps, but nothing reads it.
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

    static CellSource cellSource(const ViewWindow& window, const CityMap& city) {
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
    [[gnu::noinline]] static void readBeyond(const CellSource& source, const Ints& cellX, const Ints& cellY,
                                             int32_t outside, Words& cells, Ints& offGrid) {
        for (int32_t lane = 0; lane < laneCount; ++lane) {
            if ((outside & (1 << lane)) == 0) continue;
            if (!insideCity(cellX[lane], cellY[lane])) {
                offGrid[lane] = -1;
                continue;
            }
            cells[lane] = mapCell(*source.city, cellX[lane], cellY[lane]);
        }
    }

    // Steps every lane until a live one stops: the same sums, comparisons and cells as walkRay,
    // the choice of edge made by masks instead of a jump.
    static Stops stepUntilStop(Lanes& lanes, const CellSource& source) {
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
            // tx < ty ? tx : ty, as the scalar walk chooses its step.
            t = t + choose(alongX, tx, ty);
            cellX += alongX & stepX;
            cellY += ~alongX & stepY;
            cellX = followLine(x, cellX);
            cellY = followLine(y, cellY);

            const Ints inside = source.columns.holds(cellX) & source.rows.holds(cellY);
            // x span + y, which lies inside the copy wherever the cell does; other lanes read its first.
            const auto index = std::bit_cast<Words>((cellX * ViewWindow::span + cellY + source.corner) & inside);
            Words cells;
            Vectors::gather(copy, index, cells);
            Ints offGrid{};
            const Ints beyond = live & ~inside;
            if (anyLane(beyond)) readBeyond(source, cellX, cellY, laneBits(beyond), cells, offGrid);

            // A run of cells with identical flags is one solid block.
            const Ints sameFlags = std::bit_cast<Ints>(((cells ^ previous) & 0xFF00u) == 0u);
            const Ints wall = std::bit_cast<Ints>((cells & cellWall) == cellWall);
            const Ints stop = live & (offGrid | (wall & ~sameFlags) | (t >= limit));
            previous = cells;
            if (!anyLane(stop)) continue;
            lanes.x = x;
            lanes.y = y;
            lanes.t = t;
            lanes.cellX = cellX;
            lanes.cellY = cellY;
            lanes.previous = std::bit_cast<Ints>(previous);
            lanes.alongX = alongX;
            return Stops{laneBits(stop), laneBits(offGrid)};
        }
    }

    // A lane that walks nowhere: it steps along harmless numbers until it is given a ray.
    static void idleLane(Lanes& lanes, int32_t lane) {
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
    static void continueWalk(Lanes& lanes, int32_t lane, float zRate, float x, float y, float z,
                             const ViewWindow& window) {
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
    static void startWalk(Lanes& lanes, int32_t lane, const Ray& ray, const ViewWindow& window) {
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

    static void appendHit(ColumnHits& hits, int32_t column, const RayHit& hit) {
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

    // walkColumns in laneCount lanes.
    static void walk(const std::vector<Ray>& rays, const std::vector<int32_t>& columns, const CityMap& city,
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
        while (anyLane(lanes.live)) {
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
                if ((stops.offGrid & (1 << lane)) == 0) {
                    hit.cell = &mapCell(city, lanes.cellX[lane], lanes.cellY[lane]);
                }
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
};

} // namespace columnlanes
