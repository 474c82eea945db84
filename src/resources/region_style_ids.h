/*
 * Names the numbers that identify the style dialog's radio buttons.
 */
#pragma once
// Template 200: the line and region style dialog.

namespace nivora::region_style_ids {

inline constexpr int kTemplate = 200;

// Numbers follow no common colour order: green, red, gray are 1244, 1247, 1246 here but 1241,
// 1242, 1243 for the border.
inline constexpr int kLineGreen = 1244;
inline constexpr int kLineRed = 1247;
inline constexpr int kLineGray = 1246;
inline constexpr int kBorderGreen = 1241;
inline constexpr int kBorderRed = 1242;
inline constexpr int kBorderGray = 1243;
inline constexpr int kBorderArea = 1306;
inline constexpr int kBorderLine = 1307;
inline constexpr int kMarkerGreen = 1245;
inline constexpr int kMarkerRed = 1248;
inline constexpr int kMarkerGray = 1249;
inline constexpr int kMarkerWhite = 1250;

}  // namespace nivora::region_style_ids
