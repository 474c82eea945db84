#pragma once
// What the histogram and profile graphs draw alike: their frame and grid colours, the series
// pens, and the truncation their pixel positions are computed with.

#include <cstdint>

#include "platform/draw/raster.h"

namespace nivora {

inline constexpr Rgb kGraphFrame{0, 0, 0};
inline constexpr Rgb kGraphGrid{128, 128, 128};
inline constexpr Rgb kGraphMonoPen{0, 0, 200};
inline constexpr Rgb kGraphRedPen{255, 0, 0};
inline constexpr Rgb kGraphGreenPen{0, 160, 0};
inline constexpr Rgb kGraphBluePen{0, 0, 255};
inline constexpr Pen kGraphGridPen{PenStyle::Dot, kGraphGrid};

// Toward zero, clamped to the int32 range; NaN gives 0.
std::int32_t GraphTrunc(double v);

// The W x H frame, filled with the graph's background.
void DrawGraphFrame(Raster& target, std::int32_t width, std::int32_t height, Rgb background);

}  // namespace nivora
