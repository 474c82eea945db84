#pragma once
// Template 193 (the viewer window), its context menu 195 and the "Quit Setting" menu 140.

namespace nivora::display_ids {

inline constexpr int kTemplate = 193;
inline constexpr int kContextMenu = 195;
inline constexpr int kQuitSettingMenu = 140;

inline constexpr int kCanvas = 1301;

// The fifteen display sizes of the context menu.
inline constexpr int kCmdSize5 = 32806;
inline constexpr int kCmdSize10 = 32782;
inline constexpr int kCmdSize20 = 32783;
inline constexpr int kCmdSize30 = 32784;
inline constexpr int kCmdSize40 = 32785;
inline constexpr int kCmdSize50 = 32786;
inline constexpr int kCmdSize60 = 32787;
inline constexpr int kCmdSize70 = 32788;
inline constexpr int kCmdSize80 = 32789;
inline constexpr int kCmdSize90 = 32790;
inline constexpr int kCmdSize100 = 32791;
inline constexpr int kCmdSize150 = 32792;
inline constexpr int kCmdSize200 = 32793;
inline constexpr int kCmdSize500 = 32795;
inline constexpr int kCmdSize1000 = 32796;

inline constexpr int kCmdSizeByValue = 32805;
inline constexpr int kCmdFitToMonitor = 32812;
inline constexpr int kCmdDefinedSize = 32802;
inline constexpr int kCmdSaveAsDefaultSize = 32801;
inline constexpr int kCmdStatistics = 32923;
inline constexpr int kCmdHProfile = 32917;
inline constexpr int kCmdVProfile = 32918;
inline constexpr int kCmdHistogram = 32919;
inline constexpr int kCmdImageInfo = 32921;
inline constexpr int kCmdSaveRegionImage = 32810;
inline constexpr int kCmdClose = 32794;
// Appended after the items above: the canvas stretched from the lowest to the highest
// sample, checked while on.
inline constexpr int kCmdContrast = 32950;
// Viewing aids, appended after the contrast item as one block: the saturation marks (checked
// while on), the pseudo-colour submenu (the table shown is checked) and the pixel loupe.
inline constexpr int kCmdShowSaturation = 32970;
inline constexpr int kCmdPseudoGrey = 32971;
inline constexpr int kCmdPseudoInferno = 32972;
inline constexpr int kCmdPseudoViridis = 32973;
inline constexpr int kCmdPseudoHiLo = 32974;
inline constexpr int kCmdPixelLoupe = 32975;
// Appended after all of them in a viewer of a multi-page file only.
inline constexpr int kCmdGoToPage = 32951;
// Appended in a viewer of a live source only: the picture stopped and resumed (checked while
// frozen), and the camera's settings window.
inline constexpr int kCmdFreeze = 32980;
inline constexpr int kCmdCameraWindow = 32981;
// Menu 140.
inline constexpr int kCmdUndoLastChange = 32800;
inline constexpr int kCmdExitRegionChange = 32799;

}  // namespace nivora::display_ids
