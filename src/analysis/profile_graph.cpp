/*
 * Maps levels and positions to pixels and draws the profile graph into a raster. Grid rows, cursor
 * and curves share ProfileY, so they line up at every depth; curve positions come from ProfileX,
 * while grid columns use the fraction supplied with the input. DrawProfileGraph paints from back
 * to front, so curves cover the cursor and the grid.
 */
#include "analysis/profile_graph.h"

#include <algorithm>

#include "analysis/graph_style.h"

namespace nivora {

namespace {

constexpr Rgb kHBackground{235, 255, 255};
constexpr Rgb kVBackground{255, 250, 235};
constexpr Rgb kWhitePen{255, 255, 255};

// Pixels per level: a height of 256 at 12 bits gives 0.0625.
double Ys(const ProfileGraphInput& in) {
    return static_cast<double>(in.height) /
           static_cast<double>(1u << ProfileLevelDepth(in.levelDepth));
}

void DrawSegments(Raster& target, const std::vector<Segment>& segments, Rgb colour) {
    const Pen pen{PenStyle::Solid, colour};
    for (const Segment& s : segments) target.Line(s.from, s.to, pen);
}

}  // namespace

std::uint32_t ProfileLevelDepth(std::uint32_t levelDepth) {
    switch (levelDepth) {
        case 8:
        case 10:
        case 12:
        case 14:
        case 16: return levelDepth;
        default: return 8;
    }
}

std::int32_t ProfileY(const ProfileGraphInput& in, double level) {
    // The scaled level is truncated before the subtraction: level 100 at 8 bits and height 200 is
    // 78.125, so y is 200 - 78 = 122. Level 0 lands on row H, and a level beyond the depth's range
    // can give a negative y.
    return in.height - GraphTrunc(level * Ys(in));
}

std::int32_t ProfileX(const ProfileGraphInput& in, std::int64_t i) {
    // A one-entry span would divide by zero, so it gets scale 1. With width 259 and 257 entries
    // the scale is also 1, and the entries run from x 1 to x 257.
    const double xs = in.span > 1 ? static_cast<double>(in.width - 3) / (in.span - 1) : 1.0;
    return GraphTrunc(static_cast<double>(i) * xs + 1.0);
}

std::array<std::int32_t, 7> ProfileGridRows(const ProfileGraphInput& in) {
    // An eighth of the range: 32 levels at 8 bits, 512 at 12 bits.
    const std::uint32_t gridStep = (1u << ProfileLevelDepth(in.levelDepth)) / 8;
    std::array<std::int32_t, 7> rows{};
    for (std::uint32_t k = 1; k <= 7; ++k)
        rows[k - 1] = ProfileY(in, static_cast<double>(k * gridStep));
    return rows;
}

std::vector<std::int32_t> ProfileGridColumns(const ProfileGraphInput& in) {
    std::vector<std::int32_t> columns;
    // With one division or none there is no line between the ends, and the loop below draws only
    // inner lines.
    if (in.divisions <= 1) return columns;
    for (std::int64_t k = 1; k < in.divisions; ++k) {
        // Multiplying by k before applying the fraction truncates once per column, so errors do
        // not add up. With width 403, fraction 0.25 and 4 divisions, the columns are 100, 200 and
        // 300.
        const std::int64_t product = k * (std::int64_t{in.width} - 3);
        columns.push_back(GraphTrunc(static_cast<double>(product) * in.fraction));
    }
    return columns;
}

std::vector<Segment> ProfileCurve(const ProfileGraphInput& in, std::span<const std::uint16_t> s) {
    std::vector<Segment> segments;
    if (s.empty() || in.span == 0) return segments;
    // One entry has no neighbour to join, so its level is drawn as a flat line. Reading s[0]
    // relies on the empty test above.
    if (in.span == 1) {
        const std::int32_t y = ProfileY(in, s[0]);
        segments.push_back(Segment{{0, y}, {in.width - 3, y}});
        return segments;
    }
    // The series may be longer than the span, as with a fixed-size work buffer, or shorter; the
    // smaller count keeps stale entries out and reads in bounds.
    const std::size_t count = std::min<std::size_t>(in.span, s.size());
    segments.reserve(count > 0 ? count - 1 : 0);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        std::int32_t y0 = ProfileY(in, s[i]);
        std::int32_t y1 = ProfileY(in, s[i + 1]);
        // At 8 bits and height 200, a sample of 300 gives y -34. Both ends then move to row 0, so
        // the segment is level and not slanted.
        if (y0 < 0 || y1 < 0) y0 = y1 = 0;
        const auto ii = static_cast<std::int64_t>(i);
        segments.push_back(Segment{{ProfileX(in, ii), y0}, {ProfileX(in, ii + 1), y1}});
    }
    return segments;
}

void DrawProfileGraph(const ProfileGraphInput& in, Raster& target) {
    const std::int32_t W = in.width;
    const std::int32_t H = in.height;
    DrawGraphFrame(target, W, H, in.horizontal ? kHBackground : kVBackground);

    for (std::int32_t y : ProfileGridRows(in)) target.Line({0, y}, {W, y}, kGraphGridPen);
    for (std::int32_t x : ProfileGridColumns(in)) target.Line({x, 0}, {x, H}, kGraphGridPen);

    const Pen cursor{PenStyle::Solid, in.shownChannel == 1 ? kGraphGreenPen : kGraphRedPen};
    if (in.levelCursorOn) {
        const std::int32_t y = ProfileY(in, in.levelCursor);
        target.Line({0, y}, {W, y}, cursor);
    }
    // The row under the frame carries a cursor at the bottom levels, and is cleared
    // otherwise so that an earlier cursor does not stay there.
    const bool cursorAtBottom = in.levelCursorOn && GraphTrunc(in.levelCursor * Ys(in)) < 2;
    // At 8 bits and height 200, cursor level 2 scales to 1 and colours this row, while level 3
    // scales to 2 and leaves it white.
    target.Line({0, H}, {W, H}, cursorAtBottom ? cursor : Pen{PenStyle::Solid, kWhitePen});

    // A single entry is drawn from series 0 in the monochrome pen, even for a colour image and
    // whatever the selection.
    if (in.span == 1) {
        DrawSegments(target, ProfileCurve(in, in.series[0]), kGraphMonoPen);
    } else if (!in.isColour) {
        DrawSegments(target, ProfileCurve(in, in.series[0]), kGraphMonoPen);
    } else if (in.selection == 4) {
        // Red last, so it lies on top.
        DrawSegments(target, ProfileCurve(in, in.series[0]), kGraphBluePen);
        DrawSegments(target, ProfileCurve(in, in.series[1]), kGraphGreenPen);
        DrawSegments(target, ProfileCurve(in, in.series[2]), kGraphRedPen);
    } else if (in.selection == 2) {
        DrawSegments(target, ProfileCurve(in, in.series[1]), kGraphGreenPen);
    } else if (in.selection == 3) {
        DrawSegments(target, ProfileCurve(in, in.series[0]), kGraphBluePen);
    } else {
        // Any selection other than 2, 3 or 4 draws red, including 0 on a colour image.
        DrawSegments(target, ProfileCurve(in, in.series[2]), kGraphRedPen);
    }
}

std::array<std::string, 4> ProfileYLabels(std::uint32_t levelDepth) {
    const std::uint32_t levels = 1u << ProfileLevelDepth(levelDepth);
    // At 12 bits: 1024, 2048, 3072 and 4095. The last is the highest level, one less than the
    // level count.
    return {std::to_string(levels / 4), std::to_string(levels / 2), std::to_string(levels * 3 / 4),
            std::to_string(levels - 1)};
}

std::string ProfileStepText(bool horizontal, std::uint32_t step, std::uint32_t span) {
    // The scale of a zero-length axis still has step 1, so the 0 has to be chosen here.
    return std::string(horizontal ? "H: " : "V: ") + std::to_string(span == 1 ? 0 : step) +
           " Pixels/div";
}

std::array<std::string, 2> ProfilePositionLabels(bool horizontal, bool regionOn,
                                                 const Region& region, std::int32_t width,
                                                 std::int32_t height) {
    if (regionOn) {
        return horizontal ? std::array<std::string, 2>{std::to_string(region.left),
                                                       std::to_string(region.right)}
                          : std::array<std::string, 2>{std::to_string(region.top),
                                                       std::to_string(region.bottom)};
    }
    return {"0", std::to_string((horizontal ? width : height) - 1)};
}

}  // namespace nivora
