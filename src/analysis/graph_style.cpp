/*
 * Holds the number truncation and the frame drawing that the graphs share.
 */
#include "analysis/graph_style.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nivora {

std::int32_t GraphTrunc(double v) {
    // NaN is unequal to itself; clamp would let it through to the cast, which is undefined for it.
    if (!(v == v)) return 0;
    constexpr double kLo = std::numeric_limits<std::int32_t>::min();
    constexpr double kHi = std::numeric_limits<std::int32_t>::max();
    // Clamping must precede the cast.
    return static_cast<std::int32_t>(std::clamp(std::trunc(v), kLo, kHi));
}

void DrawGraphFrame(Raster& target, std::int32_t width, std::int32_t height, Rgb background) {
    target.Rectangle(Rect{0, 0, width, height}, Pen{PenStyle::Solid, kGraphFrame}, background);
}

}  // namespace nivora
