#pragma once
// Template 167: the viewer option dialog.

namespace nivora::viewer_option_ids {

inline constexpr int kTemplate = 167;

inline constexpr int kCaptionSimple = 1243;
inline constexpr int kCaptionFull = 1254;
inline constexpr int kLevelCursorOn = 1246;
inline constexpr int kLevelCursorOff = 1260;
inline constexpr int kBinning256 = 1247;
inline constexpr int kBinningNone = 1248;
inline constexpr int kBitsAuto = 1244;
inline constexpr int kBits16 = 1242;
inline constexpr int kBits14 = 1256;
inline constexpr int kBits12 = 1253;
inline constexpr int kBits10 = 1255;
inline constexpr int kBits8 = 1257;
// After the described controls: the check box that reads 16-bit valid bits as the low bits.
inline constexpr int kLowBits = 1270;

}  // namespace nivora::viewer_option_ids
