#pragma once
// Template 169: the image information window.

namespace nivora::image_info_ids {

inline constexpr int kTemplate = 169;

inline constexpr int kFolderLabel = 1249;
inline constexpr int kFolder = 1250;
inline constexpr int kFileNameLabel = 1247;
inline constexpr int kFileName = 1246;
inline constexpr int kFormat = 1245;
inline constexpr int kSize = 1224;
inline constexpr int kPixels = 1293;
inline constexpr int kRegionSize = 1225;
inline constexpr int kRegionCount = 1226;
inline constexpr int kDisplay = 1209;
// Beside the display size, empty but for a multi-page file.
inline constexpr int kPages = 1294;

}  // namespace nivora::image_info_ids
