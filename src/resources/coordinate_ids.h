#pragma once
// Template 165: the region coordinates dialog.

namespace nivora::coordinate_ids {

inline constexpr int kTemplate = 165;

inline constexpr int kLeftTopLabel = 1220;
inline constexpr int kRightBottomLabel = 1221;
inline constexpr int kLeft = 1173;
inline constexpr int kTop = 1175;
inline constexpr int kRight = 1176;
inline constexpr int kBottom = 1177;
inline constexpr int kEdit = 1056;   // "EDIT"
inline constexpr int kEnter = 1174;  // "ENTER"

}  // namespace nivora::coordinate_ids
