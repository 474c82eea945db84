#pragma once
// Template 147: the about box.

namespace nivora::about_ids {

inline constexpr int kTemplate = 147;

// The product picture has no number of its own in the template; it carries the number of
// the bitmap it shows so the window can address it. The splash page uses the same.
inline constexpr int kPicture = 162;
inline constexpr int kProductLine = 1165;
inline constexpr int kDescription = 1166;
inline constexpr int kMaker = 1168;
inline constexpr int kBlank = 1167;
inline constexpr int kBuild = 1169;
inline constexpr int kDedication = 1145;
inline constexpr int kLink = 1170;
inline constexpr int kOk = 1;  // the platform's OK

}  // namespace nivora::about_ids
