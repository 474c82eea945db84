#pragma once
// Template 154: the statistics window.

namespace nivora::statistics_ids {

inline constexpr int kTemplate = 154;

inline constexpr int kFormat = 1245;
inline constexpr int kImageSize = 1226;
inline constexpr int kRegionSize = 1225;
inline constexpr int kMax = 1173;
inline constexpr int kMin = 1174;
inline constexpr int kMean = 1176;
inline constexpr int kStd = 1175;
inline constexpr int kRegion = 1056;       // "REGION ON" / "REGION OFF"
inline constexpr int kCorner = 1057;       // "CORNER"
inline constexpr int kMove = 1058;         // "MOVE"
inline constexpr int kCoordinates = 1062;  // "H-V ON" / "H-V OFF"
inline constexpr int kChannel = 1006;      // "R", "G", "B", "RGB"
inline constexpr int kLocation = 1237;
inline constexpr int kValue1 = 1239;
inline constexpr int kValue2 = 1240;
inline constexpr int kValue3 = 1241;
inline constexpr int kDisplaySize = 1227;

}  // namespace nivora::statistics_ids
