#pragma once
// Drawing of the histogram graph: frame, dotted grid, the curves of the display series and
// the level cursor, into a raster that covers the graph control's client area (W x H, origin
// at its top-left). The axis texts are controls, not raster text: the functions at the end
// give their texts.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/draw/raster.h"

namespace nivora {

struct HistogramGraphInput {
    std::int32_t width = 0;   // W
    std::int32_t height = 0;  // H
    std::uint32_t levelDepth = 8;
    std::uint32_t binsShown = 256;  // bins of the level depth, before any grouping
    bool isColour = false;
    std::uint32_t selection = 0;     // channel selection: 0 mono, 1 red, 2 green, 3 blue, 4 all
    std::uint32_t shownChannel = 0;  // picks the curve pen of a colour image and the cursor pen
    bool binning = false;            // the series hold 256 display bins of groupSize levels
    std::uint32_t groupSize = 1;
    // The working series: [0] blue (or the monochrome counts), [1] green, [2] red.
    std::array<std::span<const std::uint32_t>, 3> series{};
    // Tallest bin and its scale (full scale, divisions and fraction of the histogram scale).
    std::uint32_t tallest = 0;
    std::uint32_t fullScale = 0;
    std::uint16_t divisions = 0;
    double fraction = 0.0;
    bool levelCursorOn = false;
    std::int32_t levelCursor = 0;
};

// Plot width P: W - 1 for depth 8, W - 2 for 10, 12 and 14, W for 16 and any other depth.
std::int32_t HistogramPlotWidth(std::int32_t width, std::uint32_t levelDepth);

// Points of the curve of one series (consecutive points are joined by segments): one per
// bin without binning, 256 with it. Empty when the full scale is 0 (no scale to draw by).
std::vector<Point> HistogramCurve(const HistogramGraphInput& in, std::span<const std::uint32_t> s);

// x of the level cursor, trunc(levelCursor x P / bins).
std::int32_t HistogramCursorX(const HistogramGraphInput& in);

// The whole graph, in this order: frame, grid, curves, level cursor.
void DrawHistogramGraph(const HistogramGraphInput& in, Raster& target);

// "Y: %d Pixels/div" texts of the Y step (with k and M for thousands and millions).
std::string HistogramYStepText(std::uint32_t step);

// X axis labels (a quarter, half, three quarters and all of the levels) and the
// "X: %d DN/div" text for a level depth.
struct HistogramXLabels {
    std::array<std::string, 4> labels;
    std::string divisionText;
};
HistogramXLabels HistogramXAxisLabels(std::uint32_t levelDepth);

}  // namespace nivora
