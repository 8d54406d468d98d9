// The rays of a frame's columns, walked four or eight at a time. One ray's walk is a chain of
// dependent steps whose every turn (an x edge or a y edge first?) is a guess the processor often
// gets wrong; rays side by side in the lanes of a vector take both turns at once, without a jump,
// and hide one another's latency. Each lane steps exactly as advanceRay steps.
#pragma once
#include <cstdint>
#include <vector>
#include "core/city_map.h"
#include "render/view_window.h"
#include "render/world_view.h"

// Where one walk of a column's ray ended: the ray's x, y, z and hitSide, and the hit cell.
struct RayHit {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int32_t side = 0;
    const uint32_t* cell = nullptr; // the grid's cell, or nullptr beyond the grid (the border wall)
    int32_t next = -1;              // the column's next hit, farther along, or -1
};

// The hits of a frame's columns, each column's nearest first.
struct ColumnHits {
    std::vector<RayHit> hits;
    std::vector<int32_t> first; // by column: its nearest hit, or -1
    std::vector<int32_t> last;
};

// The most lanes this processor walks in: 8 where it has eight-float vectors, else 4.
int32_t widestLanes();
// walkColumns in the given number of lanes, 4 or (where widestLanes allows it) 8; the hits are the same.
void walkColumnsInLanes(int32_t lanes, const std::vector<Ray>& rays, const std::vector<int32_t>& columns,
                        const CityMap& city, const ViewWindow& window, ColumnHits& hits);
// Walks the ray of every listed column (rays[column], at its start with z = 0) on through each
// see-through cell it meets, over the frame's cell copy and the grid beyond it, in the widest lanes.
void walkColumns(const std::vector<Ray>& rays, const std::vector<int32_t>& columns, const CityMap& city,
                 const ViewWindow& window, ColumnHits& hits);

// The box of cells the frame's walks reached from the view pose, as the next frame's copy starts from.
ViewReach reachOf(const ColumnHits& hits, const Pose& view, const CityMap& city, const ViewLook& look);
