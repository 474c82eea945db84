#pragma once
// Drawing of a profile graph: frame, dotted grid, level cursor, the line under the frame
// and the curves of the sampled line, into a raster over the graph control's client area
// (W x H, origin at its top-left). The cursor at level 0 and the line under the frame lie
// on row H, one below the client area: a raster of H + 1 rows shows them. The axis texts
// are controls; the functions at the end give their texts.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/draw/raster.h"
#include "viewstate/region.h"

namespace nivora {

struct ProfileGraphInput {
    std::int32_t width = 0;        // W
    std::int32_t height = 0;       // H
    std::uint32_t levelDepth = 8;  // 8, 10, 12, 14 or 16; any other is drawn as 8
    bool horizontal = true;        // H window (direction 0) or V window (direction 1)
    bool isColour = false;
    std::uint32_t selection = 0;     // 0 mono, 1 red, 2 green, 3 blue, 4 all
    std::uint32_t shownChannel = 0;  // the cursor is green while it is 1 (red shown)
    // Work series: [0] blue (or the monochrome samples), [1] green, [2] red.
    std::array<std::span<const std::uint16_t>, 3> series{};
    std::uint32_t span = 1;  // N, entries along the line
    // Profile scale of N - 1: divisions and fraction.
    std::uint16_t divisions = 0;
    double fraction = 0.0;
    bool levelCursorOn = false;
    std::int32_t levelCursor = 0;
};

// Level depth as drawn: 8, 10, 12, 14 or 16 (8 for any other).
std::uint32_t ProfileLevelDepth(std::uint32_t levelDepth);

// y of level v: H - trunc(v x H / 2^n).
std::int32_t ProfileY(const ProfileGraphInput& in, double level);
// x of entry i: trunc(i x (W - 3) / (N - 1) + 1), the first entry at 1 and the last at W - 2.
std::int32_t ProfileX(const ProfileGraphInput& in, std::int64_t i);

// Rows of the seven horizontal grid lines (levels 1/8 .. 7/8 of the range) and columns
// of the vertical ones (every step along the span).
std::array<std::int32_t, 7> ProfileGridRows(const ProfileGraphInput& in);
std::vector<std::int32_t> ProfileGridColumns(const ProfileGraphInput& in);

// Segments of the curve of one series: N - 1 segments, a segment with an end above the
// top drawn along y = 0; for N = 1 the one flat line from x 0 to W - 3.
struct Segment {
    Point from;
    Point to;
};
std::vector<Segment> ProfileCurve(const ProfileGraphInput& in, std::span<const std::uint16_t> s);

// The whole graph, in this order: frame, grid, level cursor, line under the frame, curves.
void DrawProfileGraph(const ProfileGraphInput& in, Raster& target);

// Y labels (a quarter, half, three quarters and the maximum level) for a level depth.
std::array<std::string, 4> ProfileYLabels(std::uint32_t levelDepth);
// "H: %d Pixels/div" or "V: %d Pixels/div" with the step, 0 for a one-entry span.
std::string ProfileStepText(bool horizontal, std::uint32_t step, std::uint32_t span);
// Position labels at both ends of the X axis: the region's edges while it is on, else 0
// and the last column (H) or row (V).
std::array<std::string, 2> ProfilePositionLabels(bool horizontal, bool regionOn,
                                                 const Region& region, std::int32_t width,
                                                 std::int32_t height);

}  // namespace nivora
