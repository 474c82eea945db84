#pragma once
// Template 191 (the main control window), its menu bar 137 and the path box's popup.

namespace nivora::img_import_ids {

inline constexpr int kTemplate = 191;
inline constexpr int kMenu = 137;
inline constexpr int kIcon = 128;

inline constexpr int kPathBox = 1173;
inline constexpr int kOpenButton = 1300;    // "..."
inline constexpr int kReloadButton = 1303;  // "RELOAD"
inline constexpr int kDisplaySize = 1209;
inline constexpr int kDisplaySizeLabel = 1296;
inline constexpr int kEditButton = 1065;  // "EDIT" / "ENTER"

inline constexpr int kCmdOpen = 57601;
inline constexpr int kCmdCloseAll = 32808;
inline constexpr int kCmdRestoreDefaults = 32804;
inline constexpr int kCmdExit = 32798;
inline constexpr int kCmdViewerOption = 32801;
inline constexpr int kCmdRegionStyle = 32802;
inline constexpr int kCmdMainOption = 32797;
inline constexpr int kCmdAbout = 32799;
inline constexpr int kCmdCopyFullPath = 148;
// Appended to the File menu: a raw camera file read by a frame size and format the user gives.
inline constexpr int kCmdImportRaw = 32985;
// Appended to the File menu: a camera opened into a slot of its own.
inline constexpr int kCmdOpenCamera = 32990;

}  // namespace nivora::img_import_ids
