/*
 * Turns setting texts into colour indices and paints a CanvasState into a raster, layer by layer.
 * ApplyCanvasStyles and SetCanvasRegion fill the state; PaintCanvas only reads it. It stretches
 * the visible picture, paints the marks on it, fills the rest with background, then draws the
 * profile lines, the region and the handle marker, so a later layer covers an earlier one. Sizes
 * and positions worked out here from the ratio go through Trunc, which keeps extreme values
 * convertible.
 */
#include "viewer/canvas_render.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nivora {

namespace {

// Truncation toward zero, held inside the 32-bit range (positions far outside any canvas
// only need to stay outside it).
std::int32_t Trunc(double v) {
    // NaN is the one value unequal to itself. It would pass through the clamp unchanged, and
    // converting it to an integer is undefined.
    if (!(v == v)) return 0;
    constexpr double kLo = std::numeric_limits<std::int32_t>::min();
    constexpr double kHi = std::numeric_limits<std::int32_t>::max();
    // The clamp has to come before the cast, since converting a double outside the 32-bit range is
    // undefined. A double holds both limits exactly.
    return static_cast<std::int32_t>(std::clamp(std::trunc(v), kLo, kHi));
}

struct ColourRow {
    Rgb line, outline, tint, marker;
};

// Rows 0 GREEN, 1 RED, 2 GRAY, then the row for any other index.
constexpr ColourRow kColours[4] = {
    {{0, 200, 0}, {53, 158, 66}, {153, 255, 255}, {0, 200, 0}},
    {{200, 0, 0}, {200, 0, 0}, {200, 0, 0}, {200, 0, 0}},
    {{200, 200, 200}, {240, 240, 240}, {240, 240, 240}, {200, 200, 200}},
    {{200, 0, 0}, {53, 158, 66}, {153, 255, 255}, {250, 250, 250}},
};

const ColourRow& ColoursOf(std::int32_t index) {
    // Both -1 and kCanvasWhite (3) land in the last row, so a white marker is drawn 250, 250, 250
    // while a line given index 3 is drawn 200, 0, 0.
    return kColours[(index >= 0 && index <= 2) ? index : 3];
}

std::int32_t ThreeColourIndex(std::string_view text, std::int32_t fallback) {
    if (text == "GREEN") return kCanvasGreen;
    if (text == "RED") return kCanvasRed;
    if (text == "GRAY") return kCanvasGray;
    return fallback;
}

// Draws two arms pointing inward from a corner of the displayed region, or a cross of four arms at
// its centre. The arm length follows the ratio: 20 at 1.0, 10 at 0.5. An unknown handle index
// draws nothing.
void DrawMarker(const CanvasState& state, Raster& target) {
    const std::int32_t s = Trunc(state.ratio * 20.0);
    const Pen pen{PenStyle::Solid, MarkerPenColour(state.markerColour)};
    const Rect& d = state.regionDisplay;
    // The far end arrives as 64 bits because an edge near the 32-bit limit plus or minus s could
    // overflow; Trunc then brings it back into range.
    auto arm = [&](std::int32_t x0, std::int32_t y0, std::int64_t x1, std::int64_t y1) {
        target.Line({x0, y0}, {Trunc(double(x1)), Trunc(double(y1))}, pen);
    };
    const std::int64_t L = d.left, T = d.top, R = d.right, B = d.bottom;
    switch (state.handleIndex) {
        case kHandleTopLeft:
            arm(d.left, d.top, L + s, T);
            arm(d.left, d.top, L, T + s);
            break;
        case kHandleTopRight:
            arm(d.right, d.top, R - s, T);
            arm(d.right, d.top, R, T + s);
            break;
        case kHandleBottomLeft:
            arm(d.left, d.bottom, L + s, B);
            arm(d.left, d.bottom, L, B - s);
            break;
        case kHandleBottomRight:
            arm(d.right, d.bottom, R - s, B);
            arm(d.right, d.bottom, R, B - s);
            break;
        case kHandleCentre: {
            // The sum is 64-bit, so two large edges cannot overflow before the halving. Edges 10
            // and 21 give 15.
            const auto cx = static_cast<std::int32_t>((L + R) / 2);
            const auto cy = static_cast<std::int32_t>((T + B) / 2);
            arm(cx, cy, std::int64_t{cx} - s, cy);
            arm(cx, cy, std::int64_t{cx} + s, cy);
            arm(cx, cy, cx, std::int64_t{cy} - s);
            arm(cx, cy, cx, std::int64_t{cy} + s);
            break;
        }
        default: break;
    }
}

}  // namespace

Rgb LinePenColour(std::int32_t index) { return ColoursOf(index).line; }
Rgb OutlinePenColour(std::int32_t index) { return ColoursOf(index).outline; }
Rgb TintColour(std::int32_t index) { return ColoursOf(index).tint; }
Rgb MarkerPenColour(std::int32_t index) { return ColoursOf(index).marker; }

std::int32_t LineColourFromSetting(std::string_view lineColorText) {
    return ThreeColourIndex(lineColorText, kCanvasRed);
}

std::int32_t BorderColourFromSetting(std::string_view bdrColorText, std::int32_t lineColour) {
    return ThreeColourIndex(bdrColorText, lineColour);
}

std::uint8_t BorderIsLineFromSetting(std::string_view bdrTypeText) {
    return bdrTypeText == "LINE" ? 1 : 0;
}

std::int32_t MarkerColourFromSetting(std::string_view markColorText, std::int32_t borderColour) {
    // WHITE is tested here and not in ThreeColourIndex, so for lines and borders it counts as an
    // unknown text and takes their fallback.
    if (markColorText == "WHITE") return kCanvasWhite;
    return ThreeColourIndex(markColorText, borderColour);
}

void ApplyCanvasStyles(CanvasState& state, std::string_view lineColorText,
                       std::string_view bdrColorText, std::string_view bdrTypeText,
                       std::string_view markColorText) {
    // The order matters: the border falls back on the line colour just stored, and the marker on
    // the border colour just stored. With "GRAY" for the line and unknown texts for the other two,
    // all three become 2.
    state.lineColour = LineColourFromSetting(lineColorText);
    state.borderColour = BorderColourFromSetting(bdrColorText, state.lineColour);
    state.borderIsLine = BorderIsLineFromSetting(bdrTypeText);
    state.markerColour = MarkerColourFromSetting(markColorText, state.borderColour);
}

// Ratio and regionDisplay are set together because PaintCanvas scales the picture by the one and
// draws the region from the other; changing the ratio alone would leave the region at its old
// scale.
void SetCanvasRegion(CanvasState& state, const Region& region, double ratio) {
    state.ratio = ratio;
    state.region = region;
    state.regionDisplay = RegionToCanvas(region, ratio);
}

Point CanvasDisplaySize(const CanvasState& state) {
    if (!state.image.HasBitmap()) return Point{};
    return Point{Trunc(state.image.width * state.ratio), Trunc(state.image.height * state.ratio)};
}

void PaintCanvas(const CanvasState& state, std::int32_t clientWidth, std::int32_t clientHeight,
                 Raster& target) {
    if (!state.image.HasBitmap()) {
        target.Fill(kCanvasBackground);
        return;
    }
    const double r = state.ratio;
    const Point display = CanvasDisplaySize(state);
    const std::int32_t dw = display.x;
    const std::int32_t dh = display.y;

    // Only the visible part of the picture is stretched: at most the client area.
    const std::int32_t tw = std::min(dw, clientWidth);
    const std::int32_t th = std::min(dh, clientHeight);
    // Stays empty unless the stretch succeeds, and so decides below whether marks are painted and
    // how much background is filled.
    Rect picture{};
    std::int32_t sw = 0, sh = 0;
    if (tw > 0 && th > 0 && r > 0.0) {
        // With the whole picture on the canvas, the whole image is averaged into it: the
        // truncated width / ratio would leave up to 1 / ratio - 1 columns (rows) out at
        // small ratios.
        sw = tw == dw ? state.image.width : std::min(Trunc(tw / r), state.image.width);
        sh = th == dh ? state.image.height : std::min(Trunc(th / r), state.image.height);
        const std::uint32_t* palette = state.palette != nullptr ? state.palette->data() : nullptr;
        if (sw > 0 && sh > 0 &&
            target.StretchHalftone(state.image.View(), Rect{0, 0, sw, sh}, Rect{0, 0, tw, th},
                                   palette)) {
            picture = Rect{0, 0, tw, th};
        }
    }
    // The marks get the same source and target sizes as the stretch, so they are scaled just as
    // the picture beneath them.
    if (!picture.Empty() && state.marks != nullptr) state.marks->Paint(sw, sh, tw, th, target);
    // The background goes only where the picture is not, so no pixel is written twice.
    const Rect all = target.Bounds();
    if (picture.Empty()) {
        target.Fill(kCanvasBackground);
    } else {
        // The bands above and below take the full width and the side bands only the picture's
        // rows, so the corners are not filled twice.
        target.FillRect(Rect{all.left, all.top, all.right, picture.top}, kCanvasBackground);
        target.FillRect(Rect{all.left, picture.bottom, all.right, all.bottom}, kCanvasBackground);
        target.FillRect(Rect{all.left, picture.top, picture.left, picture.bottom},
                        kCanvasBackground);
        target.FillRect(Rect{picture.right, picture.top, all.right, picture.bottom},
                        kCanvasBackground);
    }

    const Pen linePen{PenStyle::Solid, LinePenColour(state.lineColour)};
    if (state.hLineVisible) {
        // Half a ratio is added to reach the middle of the scaled row: row 3 at ratio 4 gives 12 +
        // 2 = 14.
        const std::int32_t y = Trunc(state.hLineRow * r + r * 0.5);
        target.Line({0, y}, {dw, y}, linePen);
    }
    if (state.vLineVisible && state.vLineColumn >= 0 && state.vLineColumn < state.image.width) {
        const std::int32_t x = Trunc(state.vLineColumn * r + r * 0.5);
        target.Line({x, 0}, {x, dh}, linePen);
    }

    if (state.overlayOn) {
        if (state.borderIsLine) {
            const Pen borderPen{PenStyle::Solid, OutlinePenColour(state.borderColour)};
            target.Rectangle(state.regionDisplay, borderPen, std::nullopt);
        } else {
            // The tint is bounded by the client area, not by the picture, so it also covers
            // background beyond the picture's edge.
            target.BlendOutside(Rect{0, 0, clientWidth, clientHeight}, state.regionDisplay,
                                TintColour(state.borderColour), kTintAlpha);
        }
    }

    // Drawn last so that neither tint nor outline covers it; it depends on handleShown alone, not
    // on overlayOn.
    if (state.handleShown) DrawMarker(state, target);
}

}  // namespace nivora
