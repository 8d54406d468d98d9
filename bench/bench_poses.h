// A fixed set of poses in the seeded city for measuring the view and the drive frame: the home
// spot, streets, crossings and the highway, each looking along its longest open run. A view costs
// from half to one and a half times as much from one street to the next, so one pose says little.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>
#include <benchmark/benchmark.h>
#include "core/angle_tables.h"
#include "core/city_map.h"
#include "core/pose.h"

namespace benchposes {

struct BenchPose {
    float x = 0;
    float y = 0;
    float angle = 0;
};

// Open cells straight ahead of (x, y) along the heading, up to limit.
inline int32_t openRun(CityMap& city, int32_t x, int32_t y, float dirX, float dirY, int32_t limit) {
    int32_t run = 0;
    while (run < limit) {
        int32_t cx = x + static_cast<int32_t>(dirX * static_cast<float>(run + 1) + (dirX < 0 ? -0.5f : 0.5f));
        int32_t cy = y + static_cast<int32_t>(dirY * static_cast<float>(run + 1) + (dirY < 0 ? -0.5f : 0.5f));
        if (!insideCity(cx, cy) || !isOpen(mapCell(city, cx, cy))) break;
        ++run;
    }
    return run;
}

// The heading of the four axes that sees farthest from the cell, with the runs along both axes.
inline BenchPose facingFarthest(CityMap& city, const AngleTables& angles, int32_t x, int32_t y, int32_t& alongX,
                                int32_t& alongY) {
    BenchPose best{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0};
    int32_t bestRun = -1;
    int32_t runs[4] = {};
    for (int32_t k = 0; k < 4; ++k) {
        Pose probe;
        probe.angle = static_cast<float>(k * 900);
        turn(probe, 0.0f, angles);
        runs[k] = openRun(city, x, y, probe.dirX, probe.dirY, 40);
        if (runs[k] > bestRun) {
            bestRun = runs[k];
            best.angle = probe.angle;
        }
    }
    // Headings 0 and 1800 lie on one axis, 900 and 2700 on the other.
    alongX = runs[0] + runs[2];
    alongY = runs[1] + runs[3];
    return best;
}

// The home spot, then six streets, six crossings and two highway stretches of the city.
inline std::vector<BenchPose> poseSet(CityMap& city, const AngleTables& angles) {
    std::vector<BenchPose> poses;
    Pose home;
    home.angle = 0;
    turn(home, 90.0f, angles);
    poses.push_back({city.homeX, city.homeY, home.angle});
    int32_t streets = 0;
    int32_t crossings = 0;
    for (int32_t y = 37; y < cityCells - 37 && (streets < 6 || crossings < 6); y += 47) {
        for (int32_t x = 41; x < cityCells - 41; x += 59) {
            if (x >= 480 && x <= 540) continue; // the highway is measured on its own
            // The first open, unroofed cell of a small square around the grid point.
            for (int32_t d = 0; d < 64; ++d) {
                int32_t cx = x + d % 8;
                int32_t cy = y + d / 8;
                uint32_t cell = mapCell(city, cx, cy);
                if (!isOpen(cell) || isRoofed(cell)) continue;
                int32_t alongX = 0;
                int32_t alongY = 0;
                BenchPose pose = facingFarthest(city, angles, cx, cy, alongX, alongY);
                bool crossing = alongX >= 8 && alongY >= 8;
                bool street = !crossing && std::max(alongX, alongY) >= 12;
                if (crossing && crossings < 6) {
                    poses.push_back(pose);
                    ++crossings;
                } else if (street && streets < 6) {
                    poses.push_back(pose);
                    ++streets;
                } else {
                    continue;
                }
                break;
            }
        }
    }
    int32_t alongX = 0;
    int32_t alongY = 0;
    poses.push_back(facingFarthest(city, angles, 505, 300, alongX, alongY));
    poses.push_back(facingFarthest(city, angles, 521, 700, alongX, alongY));
    return poses;
}

// A fresh pose standing at the bench pose, its direction worked out from the angle.
inline Pose standingAt(const BenchPose& pose, const AngleTables& angles) {
    Pose placed{};
    placed.x = pose.x;
    placed.y = pose.y;
    placed.angle = pose.angle;
    turn(placed, 0.0f, angles);
    return placed;
}

// Runs draw once per pose and iteration, timing each pose; reports the median and the worst
// pose's mean time in microseconds beside the whole set's time per iteration.
template <typename Place, typename Draw>
void measurePoses(benchmark::State& state, const std::vector<BenchPose>& poses, Place place, Draw draw) {
    std::vector<double> seconds(poses.size(), 0.0);
    for (auto _ : state) {
        for (size_t i = 0; i < poses.size(); ++i) {
            place(poses[i]);
            auto start = std::chrono::steady_clock::now();
            draw();
            seconds[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    std::vector<double> means;
    for (double total : seconds)
        means.push_back(total / static_cast<double>(std::max<int64_t>(state.iterations(), 1)) * 1e6);
    std::sort(means.begin(), means.end());
    if (means.empty()) return;
    state.counters["median_us"] = means[means.size() / 2];
    state.counters["worst_us"] = means.back();
    state.counters["best_us"] = means.front();
    state.counters["poses"] = static_cast<double>(means.size());
}

} // namespace benchposes
