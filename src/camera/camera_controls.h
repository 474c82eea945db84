#pragma once
// The settings of a camera that the "Camera" window offers, each with the range the camera
// reports. A value outside the range is refused before it reaches the camera, so the camera
// keeps its value; a value the camera itself refuses comes back with the camera's reason.

#include <string>
#include <vector>

namespace nivora {

enum class CameraSetting { Exposure, Gain, FrameRate, Width, Height, OffsetX, OffsetY };
inline constexpr int kCameraSettingCount = 7;

struct SettingRange {
    bool available = false;
    double value = 0.0;
    double min = 0.0;
    double max = 0.0;
};

struct CameraSettings {
    SettingRange values[kCameraSettingCount];
    bool autoExposureAvailable = false;
    bool autoExposure = false;
    std::string pixelFormat;
    std::vector<std::string> pixelFormats;  // those the camera offers and the viewer can show
    const SettingRange& Of(CameraSetting s) const { return values[static_cast<int>(s)]; }
};

// The label, unit and whether a setting takes whole numbers, for the window and messages.
const char* SettingLabel(CameraSetting s);
const char* SettingUnit(CameraSetting s);
bool SettingIsInteger(CameraSetting s);
// "Exposure time must be between 10 and 10000000 us." (the range as the camera gives it).
std::string OutOfRangeMessage(CameraSetting s, const SettingRange& range);
// The range as the window shows it beside the value: "10 .. 10000000 us".
std::string RangeText(CameraSetting s, const SettingRange& range);
// A value as the window shows it (whole numbers without a point, others to 3 places).
std::string ValueText(CameraSetting s, double value);
// Empty when `value` may be set, else the message to show.
std::string CheckSetting(CameraSetting s, const SettingRange& range, double value);

class CameraControls {
  public:
    virtual ~CameraControls() = default;
    virtual CameraSettings ReadSettings() = 0;
    // Empty on success, else the message to show; the camera keeps its value on failure.
    virtual std::string Set(CameraSetting s, double value) = 0;
    virtual std::string SetAutoExposure(bool on) = 0;
    virtual std::string SetPixelFormat(const std::string& format) = 0;
};

}  // namespace nivora
