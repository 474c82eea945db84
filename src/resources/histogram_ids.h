#pragma once
// Template 166 (the histogram window) and menu 199, the "&Operation" menu of the histogram
// and profile windows.

namespace nivora::histogram_ids {

inline constexpr int kTemplate = 166;
inline constexpr int kExportMenu = 199;
inline constexpr int kCmdExportCsv = 32922;  // "&Export to CSV file"

inline constexpr int kBinning = 1001;  // " 256 Level Binning"
inline constexpr int kGraph = 1165;
inline constexpr int kFullScale = 1233;
inline constexpr int kMin = 1293;
inline constexpr int kMax = 1292;
inline constexpr int kMean = 1294;
inline constexpr int kStd = 1295;
inline constexpr int kFreq = 1296;
inline constexpr int kDown = 1172;
inline constexpr int kCenter = 1173;
inline constexpr int kUp = 1171;
inline constexpr int kLevelEdit = 1148;
inline constexpr int kOnOff = 1057;
inline constexpr int kEnter = 1174;
inline constexpr int kYStep = 1249;
inline constexpr int kXStep = 1242;
inline constexpr int kXZero = 1232;
inline constexpr int kChannel = 1058;  // "B/W", "R", "G", "B", "RGB"
// The level numbers under the graph, left to right.
inline constexpr int kXLabels[4] = {1239, 1243, 1244, 1245};

}  // namespace nivora::histogram_ids
