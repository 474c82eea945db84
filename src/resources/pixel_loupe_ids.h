#pragma once
// The pixel loupe window: a tool window of the viewer beyond the described ones.

namespace nivora::pixel_loupe_ids {

inline constexpr int kTemplate = 400;

inline constexpr int kSurface = 4001;
inline constexpr int kSize9 = 4002;  // radio group: 9 x 9, 15 x 15, 31 x 31
inline constexpr int kSize15 = 4003;
inline constexpr int kSize31 = 4004;
inline constexpr int kPixel = 4005;     // "X: 12  Y: 34" of the centre pixel
inline constexpr int kFigures = 4006;   // saturation count and focus figure
inline constexpr int kState = 4007;     // following the mouse, or frozen
inline constexpr int kLegend = 4008;    // what the numbers are

}  // namespace nivora::pixel_loupe_ids
