#pragma once
// Template 161: the main dialog option dialog.

namespace nivora::main_option_ids {

inline constexpr int kTemplate = 161;

inline constexpr int kStartTopLeft = 1073;
inline constexpr int kStartTopRight = 1074;
inline constexpr int kStartLast = 1075;

}  // namespace nivora::main_option_ids
