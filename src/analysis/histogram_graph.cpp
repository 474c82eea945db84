/*
 * Turns the display series and their scale into pixels, and builds the axis texts. Levels are
 * mapped to x by one factor, pixels per ungrouped bin, which the curves and the level cursor
 * share. Counts are mapped to y from the full scale, growing upward from near the bottom edge.
 * Drawing runs from back to front, so a later step covers an earlier one.
 */
#include "analysis/histogram_graph.h"

#include <algorithm>

#include "analysis/graph_style.h"

namespace nivora {

namespace {

constexpr Rgb kBackground{255, 255, 255};
constexpr Rgb kGreyPen{128, 128, 128};

// Pixels per bin before grouping: 4096 bins on a plot width of 512 give 0.125.
double Xs(const HistogramGraphInput& in) {
    if (in.binsShown == 0) return 0.0;
    return static_cast<double>(HistogramPlotWidth(in.width, in.levelDepth)) / in.binsShown;
}

// Levels of a depth: 2^n for the depths the graph knows, 256 for any other.
std::uint32_t LevelsOf(std::uint32_t depth) {
    switch (depth) {
        case 10: return 1024;
        case 12: return 4096;
        case 14: return 16384;
        case 16: return 65536;
        default: return 256;
    }
}

void DrawChain(Raster& target, const std::vector<Point>& points, Rgb colour) {
    if (points.empty()) return;
    target.SetPen(Pen{PenStyle::Solid, colour});
    target.MoveTo(points[0].x, points[0].y);
    // A chain of one point moves the pen but draws no segment.
    for (std::size_t i = 1; i < points.size(); ++i) target.LineTo(points[i].x, points[i].y);
}

}  // namespace

std::int32_t HistogramPlotWidth(std::int32_t width, std::uint32_t levelDepth) {
    switch (levelDepth) {
        case 8: return width - 1;
        case 10:
        case 12:
        case 14: return width - 2;
        default: return width;
    }
}

std::vector<Point> HistogramCurve(const HistogramGraphInput& in, std::span<const std::uint32_t> s) {
    std::vector<Point> points;
    // Both values are divisors below.
    if (in.fullScale == 0 || in.binsShown == 0) return points;
    const double xs = Xs(in);
    const double ys = static_cast<double>(in.height - 2) / in.fullScale;
    // Also bounded by the series length, so an empty series gives no points.
    const std::size_t count = std::min<std::size_t>(in.binning ? 256 : in.binsShown, s.size());
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double di = static_cast<double>(i);
        std::int32_t x;
        if (in.binning) {
            // The group index is first turned back into a level, then into a pixel. With xs 0.125
            // and groups of 16, entry 100 gives level trunc(100.0625 x 16) = 1601 and x =
            // trunc(200.125) + 1 = 201.
            x = GraphTrunc(GraphTrunc((di + xs / 2) * in.groupSize) * xs) + 1;
        } else if (in.isColour) {
            // The inner truncation drops the half-bin offset whenever xs is below 2. With xs 2,
            // bin 10 gives 11 x 2 + 1 = 23, against 22 in the monochrome branch.
            x = GraphTrunc(GraphTrunc(di + xs / 2) * xs) + 1;
        } else {
            x = GraphTrunc((di + xs / 2) * xs);
        }
        // With H 202 and a full scale of 1000, a count of 0 lies at y 200 and a count of 500 at y
        // 100.
        const std::int32_t y = in.height - GraphTrunc(s[i] * ys) - 2;
        points.push_back(Point{x, y});
    }
    return points;
}

std::int32_t HistogramCursorX(const HistogramGraphInput& in) {
    return GraphTrunc(in.levelCursor * Xs(in));
}

void DrawHistogramGraph(const HistogramGraphInput& in, Raster& target) {
    const std::int32_t W = in.width;
    const std::int32_t H = in.height;
    const std::int32_t P = HistogramPlotWidth(W, in.levelDepth);
    // Has to come first, because the rectangle is filled and would cover anything drawn before it.
    DrawGraphFrame(target, W, H, kBackground);

    if (in.tallest != 0 && in.divisions > 1) {
        for (std::int32_t k = 1; k < in.divisions; ++k) {
            // With H 202, 4 divisions and a fraction of 0.25, the lines lie at y 152, 102 and 52.
            const std::int32_t y = H - GraphTrunc(static_cast<double>(k) * (H - 2) * in.fraction);
            target.Line({0, y}, {P, y}, kGraphGridPen);
        }
    }
    // The 64-bit counter keeps k * P from overflowing. Seven lines make eight columns, matching
    // the levels / 8 in the division text.
    for (std::int64_t k = 1; k <= 7; ++k) {
        const auto x = static_cast<std::int32_t>((k * P) / 8);
        target.Line({x, 0}, {x, H}, kGraphGridPen);
    }

    if (!in.isColour) {
        DrawChain(target, HistogramCurve(in, in.series[0]), kGraphMonoPen);
    } else if (in.selection == 4) {
        // Red last, so it lies on top.
        DrawChain(target, HistogramCurve(in, in.series[0]), kGraphBluePen);
        DrawChain(target, HistogramCurve(in, in.series[1]), kGraphGreenPen);
        DrawChain(target, HistogramCurve(in, in.series[2]), kGraphRedPen);
    } else {
        // Selections run red, green, blue but series run blue, green, red, so 1 maps to 2 and 3 to
        // 0.
        const std::size_t index = in.selection == 1 ? 2 : in.selection == 2 ? 1 : 0;
        constexpr Rgb kSeriesPens[3] = {kGraphBluePen, kGraphGreenPen, kGraphRedPen};
        Rgb pen = kSeriesPens[index];
        // The selection decides which counts are drawn, shownChannel only their colour; values
        // above 3 keep the pen of the series.
        switch (in.shownChannel) {
            case 0: pen = kGreyPen; break;
            case 1: pen = kGraphRedPen; break;
            case 2: pen = kGraphGreenPen; break;
            case 3: pen = kGraphBluePen; break;
            default: break;
        }
        DrawChain(target, HistogramCurve(in, in.series[index]), pen);
    }

    if (in.levelCursorOn) {
        // With shownChannel 1 a single curve is red, so a green cursor stays distinct from it.
        const Pen cursor{PenStyle::Solid, in.shownChannel == 1 ? kGraphGreenPen : kGraphRedPen};
        const std::int32_t x = HistogramCursorX(in);
        target.Line({x, 0}, {x, H}, cursor);
        // A cursor on the frame's left edge would vanish under it.
        if (x == 0) target.Line({1, 0}, {1, H}, cursor);
    }
}

std::string HistogramYStepText(std::uint32_t step) {
    // Division drops the remainder: 2500 reads as 2k.
    if (step >= 1'000'000) return "Y: " + std::to_string(step / 1'000'000) + "M Pixels/div";
    if (step >= 1'000) return "Y: " + std::to_string(step / 1'000) + "k Pixels/div";
    return "Y: " + std::to_string(step) + " Pixels/div";
}

HistogramXLabels HistogramXAxisLabels(std::uint32_t levelDepth) {
    const std::uint32_t levels = LevelsOf(levelDepth);
    HistogramXLabels out;
    // Multiplying before dividing keeps the quarters exact: 256 levels give 64, 128, 192 and 256.
    for (std::uint32_t k = 0; k < 4; ++k) out.labels[k] = std::to_string((k + 1) * levels / 4);
    out.divisionText = "X: " + std::to_string(levels / 8) + " DN/div";
    return out;
}

}  // namespace nivora
