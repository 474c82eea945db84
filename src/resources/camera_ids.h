#pragma once
// The two camera windows: the "Open Camera" chooser (template 2100) and the "Camera"
// settings window of a live viewer (template 2110).

namespace nivora::camera_ids {

inline constexpr int kChooserTemplate = 2100;
inline constexpr int kChooserList = 2101;     // drop-down of the cameras found
inline constexpr int kChooserRefresh = 2102;
inline constexpr int kChooserOpen = 2103;
inline constexpr int kChooserCancel = 2104;
inline constexpr int kChooserLabel = 2105;
inline constexpr int kChooserDetails = 2106;  // vendor, model, serial, interface of the choice

inline constexpr int kSettingsTemplate = 2110;
// One row per camera setting (in the order of CameraSetting): its name, value, range and
// "Set" button.
inline constexpr int kSettingName = 2120;
inline constexpr int kSettingValue = 2130;
inline constexpr int kSettingRange = 2140;
inline constexpr int kSettingSet = 2150;
inline constexpr int kAutoExposure = 2160;
inline constexpr int kFormatName = 2161;
inline constexpr int kFormatList = 2162;
inline constexpr int kFormatSet = 2163;
inline constexpr int kSettingsRefresh = 2164;

}  // namespace nivora::camera_ids
