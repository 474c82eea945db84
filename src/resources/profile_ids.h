#pragma once
// Template 173: the H- and V-profile windows.

namespace nivora::profile_ids {

inline constexpr int kTemplate = 173;

inline constexpr int kGraph = 1284;
inline constexpr int kCursorOnOff = 1273;  // "CURSOR OFF" / "CURSOR ON"
inline constexpr int kLineDown = 1274;
inline constexpr int kLineCenter = 1275;
inline constexpr int kLineUp = 1276;
inline constexpr int kLineEdit = 1277;
inline constexpr int kLevelDown = 1278;
inline constexpr int kLevelCenter = 1279;
inline constexpr int kLevelUp = 1280;
inline constexpr int kLevelEdit = 1281;
inline constexpr int kLevelOnOff = 1282;
inline constexpr int kEnter = 1283;
// The level numbers beside the graph, bottom to top.
inline constexpr int kYLabels[4] = {1288, 1289, 1290, 1291};
inline constexpr int kYZero = 1005;
inline constexpr int kFirst = 1292;
inline constexpr int kChannel = 1056;  // "B/W", "R", "G", "B", "RGB"
inline constexpr int kStepText = 1287;
inline constexpr int kLast = 1293;

}  // namespace nivora::profile_ids
