/*
 * Turns display ratios into pixel lengths, window offsets and new ratio texts. The wheel step and
 * both monitor fits return their ratio as text, and the framed fit reads that text back before it
 * places the window. No state is kept, so each result follows from the arguments and the constant
 * menu table.
 */
#include "viewer/zoom.h"

#include <algorithm>
#include <cmath>

#include "viewstate/ratio_text.h"

namespace nivora {
namespace {

// Cuts toward zero on both sides, so -2.7 gives -2. The value must fit in 32 bits, since the cast
// is undefined beyond that.
std::int32_t Truncate(double v) { return static_cast<std::int32_t>(std::trunc(v)); }

}  // namespace

const MenuSize* MenuSizeOf(int commandId) {
    for (const MenuSize& size : kMenuSizes)
        if (size.commandId == commandId) return &size;
    return nullptr;
}

std::int32_t DisplayedLength(int side, double ratio) { return Truncate(side * ratio); }

std::int32_t ClientLength(std::int32_t displayedLength) {
    return std::max(displayedLength, kMinimumClientSide);
}

// The client point is first reduced to a whole image pixel, then that pixel is placed at the new
// ratio. For x = 100 going from 0.5 to 1.0 the pixel is 200, its new place is 200 and the shift is
// 100. The negated test also turns away a NaN ratio, which would pass a plain <= 0 test.
Point FixedPointOffset(Point clientPoint, double oldRatio, double newRatio) {
    if (!(oldRatio > 0.0)) return Point{};
    const double imageX = std::trunc(clientPoint.x / oldRatio);
    const double imageY = std::trunc(clientPoint.y / oldRatio);
    return Point{Truncate(imageX * newRatio - clientPoint.x),
                 Truncate(imageY * newRatio - clientPoint.y)};
}

// The ratio is rounded to whole percent and snapped down to its band's grid before the step is
// applied. A ratio of 0.57 becomes 57, then 55, so one step up gives 60 and one step down gives
// 50.
WheelStep WheelZoomStep(double ratio, int wholeRatio, int delta) {
    int p = static_cast<int>(ratio * 100.0 + 0.5);
    if (p > 1000) p = (p / 200) * 200;
    else if (p > 100) p = (p / 20) * 20;
    else if (p > 10) p = (p / 5) * 5;

    int step = 1;
    // The comparisons differ at the band edges so that both directions visit the same sizes. From
    // 100 a step up adds 20 and a step down takes 5, giving 120 and 95, and from 95 a step up
    // returns to 100.
    if (delta > 0) {
        if (p >= 1000) step = 200;
        else if (p >= 100) step = 20;
        else if (p >= 10) step = 5;
    } else {
        if (p > 1000) step = 200;
        else if (p > 100) step = 20;
        else if (p > 10) step = 5;
    }

    WheelStep out;
    // Upward steps stop once the whole part of the ratio reaches 100, which is 10000 %; the
    // snapping above still applies then.
    if (delta > 0 && wholeRatio < 100) p += step;
    if (delta < 0) p -= step;
    if (p < 1) {
        p = 1;
        out.clearBusy = true;
    }
    out.percent = p;
    out.ratioText = RatioToText(p / 100.0);
    return out;
}

std::string WheelTooltipText(const std::string& ratioText) {
    std::string factor = ratioText;
    // Zeros are stripped only after a decimal point, so 1.000 becomes 1 while a text of 100 would
    // keep its zeros.
    if (factor.find('.') != std::string::npos) {
        while (!factor.empty() && factor.back() == '0') factor.pop_back();
        if (!factor.empty() && factor.back() == '.') factor.pop_back();
    }
    return "Size: " + FormatRatioPercent(ratioText, true, 0) + " (\u00D7" + factor + ")";
}

FitToMonitorResult FitToMonitor(const Rect& workArea, int imageWidth, int imageHeight,
                                int frameLeft, int frameTop) {
    FitToMonitorResult out;
    const double workWidth = static_cast<double>(workArea.Width());
    const double workHeight = static_cast<double>(workArea.Height());
    const double rx = imageWidth > 0 ? workWidth / imageWidth : 1.0;
    const double ry = imageHeight > 0 ? workHeight / imageHeight : 1.0;
    // The smaller ratio wins, so that both sides fit. A 4000 x 2000 image in a 2000 x 1200 area
    // gives 0.5 and 0.6: the width binds, the picture is 1000 high and its top lies 100 below the
    // area's top.
    out.widthBound = ry > rx;
    const double r = out.widthBound ? rx : ry;

    const std::string text = RatioToText(r);
    if (WToI(FormatRatioPercent(text, false, 0)) <= 10000) out.ratioText = text;
    else out.ratioText = "100.00";

    if (out.widthBound) {
        // On the binding axis the window starts outside the work area by the frame's width, which
        // puts the client area, not the frame, on the edge.
        out.windowPosition.x = workArea.left - frameLeft;
        out.windowPosition.y =
            workArea.top + static_cast<std::int32_t>((workHeight - Truncate(imageHeight * r)) / 2);
    } else {
        out.windowPosition.x =
            workArea.left + static_cast<std::int32_t>((workWidth - Truncate(imageWidth * r)) / 2);
        out.windowPosition.y = workArea.top - frameTop;
    }
    return out;
}

FitToMonitorResult FitToMonitorFramed(const Rect& workArea, int imageWidth, int imageHeight,
                                      const FrameExtents& frame) {
    FitToMonitorResult out;
    const double innerWidth =
        std::max<double>(1.0, static_cast<double>(workArea.Width()) - frame.left - frame.right);
    const double innerHeight =
        std::max<double>(1.0, static_cast<double>(workArea.Height()) - frame.top - frame.bottom);
    const double rx = imageWidth > 0 ? innerWidth / imageWidth : 1.0;
    const double ry = imageHeight > 0 ? innerHeight / imageHeight : 1.0;
    out.widthBound = ry > rx;
    // At least the smallest size: a frame wider than the work area leaves no room at all.
    const double r = std::max(0.001, std::floor((out.widthBound ? rx : ry) * 1000.0) / 1000.0);

    const std::string text = RatioToText(r);
    if (WToI(FormatRatioPercent(text, false, 0)) <= 10000) out.ratioText = text;
    else out.ratioText = "100.00";
    // Placement uses the ratio as its text reads, so the centring matches the size that text
    // stands for, also when the cap replaced it.
    const double shown = WToF(out.ratioText);

    const double outerWidth = DisplayedLength(imageWidth, shown) + frame.left + frame.right;
    const double outerHeight = DisplayedLength(imageHeight, shown) + frame.top + frame.bottom;
    if (out.widthBound) {
        out.windowPosition.x = workArea.left;
        out.windowPosition.y =
            workArea.top + static_cast<std::int32_t>((workArea.Height() - outerHeight) / 2);
    } else {
        out.windowPosition.x =
            workArea.left + static_cast<std::int32_t>((workArea.Width() - outerWidth) / 2);
        out.windowPosition.y = workArea.top;
    }
    return out;
}

std::string DefaultSizeText(const std::string& displayRatio) {
    return PercentToRatioText(FormatRatioPercent(displayRatio, true, 0));
}

}  // namespace nivora
