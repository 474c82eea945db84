/*
 * Fixes the numbers that tie code to the main control window's template, menu and timer. A number
 * changed here must change in the template or menu too.
 */
#pragma once
// Control and command numbers of the main control window (template 191, menu 137).

namespace nivora {

inline constexpr int kImgImportTemplateId = 191;
inline constexpr int kImgImportMenuId = 137;
inline constexpr int kImgImportIconId = 128;

inline constexpr int kIdPathBox = 1173;
inline constexpr int kIdOpenButton = 1300;    // "..."
inline constexpr int kIdReloadButton = 1303;  // "RELOAD"
inline constexpr int kIdDisplaySize = 1209;
inline constexpr int kIdDisplaySizeLabel = 1296;
inline constexpr int kIdEditButton = 1065;  // "EDIT" / "ENTER"

// No command shares its number with a control above, so the number alone tells them apart.
inline constexpr int kCmdOpen = 57601;
inline constexpr int kCmdCloseAll = 32808;
inline constexpr int kCmdRestoreDefaults = 32804;
inline constexpr int kCmdExit = 32798;
inline constexpr int kCmdViewerOption = 32801;
inline constexpr int kCmdRegionStyle = 32802;
inline constexpr int kCmdMainOption = 32797;
inline constexpr int kCmdAbout = 32799;
inline constexpr int kCmdCopyFullPath = 148;

// At 100 ms the timer fires about ten times a second.
inline constexpr int kMainTimerId = 1;
inline constexpr int kMainTimerMs = 100;

}  // namespace nivora
