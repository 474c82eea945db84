/*
 * Makes the texts, button looks and region rectangle of the statistics window, and maps canvas
 * positions to image pixels. ClientToImagePixel divides by the display ratio and
 * RegionCanvasRectAtOpening multiplies by it, both cutting to whole numbers through Trunc. The
 * pixel found carries an inside flag, which decides whether ReadoutTextsFor reads any sample
 * values. Nothing is kept between calls.
 */
#include "analysis/statistics_view_text.h"

#include <cmath>
#include <cstdio>

#include "analysis/level_depth.h"
#include "viewstate/ratio_text.h"

namespace nivora {

namespace {

struct Axis {
    std::int32_t value;
    bool outside;
};

// Allows one position of slack at either end and clamps it to the edge pixel. For size 100, -1
// gives 0 and 100 gives 99, both inside; -2 and 101 give the same edge values but count as
// outside.
Axis MapAxis(std::int32_t p, std::int32_t size) {
    if (p < -1) return {0, true};
    if (p <= 0) return {0, false};
    if (p < size - 1) return {p, false};
    if (p <= size) return {size - 1, false};
    return {size - 1, true};
}

// Converting a NaN or out-of-range double to an integer is undefined in C++, so those cases are
// settled before the cast. Infinity and NaN, as from a ratio of 0, become 0; large finite values
// stop at the 32-bit limits.
std::int32_t Trunc(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(v);
}

// The format must take exactly one double; text beyond 63 characters is cut.
std::string Fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

}  // namespace

ImagePixel ClientToImagePixel(std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, double r) {
    // Cutting goes toward zero: at ratio 2, x = 7 gives column 3, and x = -1 gives -0.5, so column
    // 0.
    const Axis c = MapAxis(Trunc(x / r), width);
    const Axis w = MapAxis(Trunc(y / r), height);
    return {c.value, w.value, !c.outside && !w.outside};
}

// The values are in the order R, G, B. A monochrome image reads only v[0], and a pixel outside
// reads none, so v need not be filled then.
ReadoutTexts ReadoutTextsFor(const ImagePixel& p, bool isColour, const std::uint16_t v[3]) {
    if (!p.inside) return {"Location = Out of image", "", "Value = N/A", ""};
    const std::string loc =
        "Location = (" + std::to_string(p.column) + ", " + std::to_string(p.row) + ")";
    if (isColour)
        return {loc, "Value R = " + std::to_string(v[0]), "Value G = " + std::to_string(v[1]),
                "Value B = " + std::to_string(v[2])};
    return {loc, "", "Value = " + std::to_string(v[0]), ""};
}

std::optional<StatisticsTexts> StatisticsTextsFor(const ImageRecord& r, std::uint32_t selection) {
    const int i = StatsIndexForSelection(selection);
    // Must come before the arrays are read, since an unknown selection gives index -1.
    if (i < 0) return std::nullopt;
    return StatisticsTexts{std::to_string(r.statMax[i]), std::to_string(r.statMin[i]),
                           Fmt("%4.3f", r.statMean[i]), Fmt("%4.3f", r.statStd[i])};
}

std::string StatisticsTitle(std::uint8_t slot) {
    return " [" + std::to_string(slot + 1) + " ]  Statistics View ";
}

std::string ImageSizeLine(std::uint32_t width, std::uint32_t height) {
    return "Image size = " + std::to_string(width) + " x " + std::to_string(height);
}

std::string RegionSizeLine(std::int32_t left, std::int32_t top, std::int32_t right,
                           std::int32_t bottom) {
    // Edges are inclusive: 10 to 19 is 10 wide.
    return "Region = " + std::to_string(right - left + 1) + " x " +
           std::to_string(bottom - top + 1);
}

std::string DisplaySizeLine(const std::string& displayRatio) {
    return "Display Size = " + FormatRatioPercent(displayRatio, true, 0);
}

std::string FormatLine(const std::string& typeText) { return "Format = " + typeText; }

CanvasRect RegionCanvasRectAtOpening(std::int32_t left, std::int32_t top, std::int32_t right,
                                     std::int32_t bottom, const std::string& displayRatio) {
    const double r = WToF(displayRatio);
    // The far edges are scaled from one past the last pixel, so that pixel is covered in full:
    // columns 10 to 19 at ratio 0.5 give 5 to 10, and a single column 4 at ratio 2 gives 8 to 10.
    return {Trunc(left * r), Trunc(top * r), Trunc((right + 1) * r), Trunc((bottom + 1) * r)};
}

ChannelButton StatisticsChannelButton(std::uint32_t selection) {
    switch (selection) {
        case 1: return {"R", ButtonLook::RedChannel};
        case 2: return {"G", ButtonLook::GreenChannel};
        case 3: return {"B", ButtonLook::BlueChannel};
        // Selection 0 and unknown values look the same as 4 here.
        default: return {"RGB", ButtonLook::Ready};
    }
}

StatisticsLooks StatisticsLooksOf(bool regionOn, bool cornerMode, bool moveMode,
                                  bool coordinateDialogOpen) {
    // While the region is off, the mode and dialog flags are ignored, so a mode left on does not
    // show as active.
    if (!regionOn) {
        return {"REGION ON",
                ButtonLook::Ready,
                ButtonLook::Unavailable,
                ButtonLook::Unavailable,
                "H-V ON",
                ButtonLook::Unavailable,
                false};
    }
    return {"REGION OFF",
            ButtonLook::Editing,
            cornerMode ? ButtonLook::ModeActive : ButtonLook::Ready,
            moveMode ? ButtonLook::ModeActive : ButtonLook::Ready,
            coordinateDialogOpen ? "H-V OFF" : "H-V ON",
            ButtonLook::Ready,
            true};
}

}  // namespace nivora
