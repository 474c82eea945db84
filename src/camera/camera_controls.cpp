/*
 * Turns camera settings and their ranges into the text a user reads, and checks a requested value
 * against its range. The label, unit and number functions are the building blocks: RangeText and
 * OutOfRangeMessage join them, and CheckSetting answers with OutOfRangeMessage for a value it
 * refuses. Nothing here keeps state or talks to a camera.
 */
#include "camera/camera_controls.h"

#include <cmath>
#include <cstdio>

namespace nivora {

const char* SettingLabel(CameraSetting s) {
    switch (s) {
        case CameraSetting::Exposure: return "Exposure time";
        case CameraSetting::Gain: return "Gain";
        case CameraSetting::FrameRate: return "Frame rate";
        case CameraSetting::Width: return "Width";
        case CameraSetting::Height: return "Height";
        case CameraSetting::OffsetX: return "Offset X";
        case CameraSetting::OffsetY: return "Offset Y";
    }
    return "";
}

const char* SettingUnit(CameraSetting s) {
    switch (s) {
        case CameraSetting::Exposure: return "us";
        case CameraSetting::Gain: return "dB";
        case CameraSetting::FrameRate: return "fps";
        // The sizes and offsets share this unit, so a new setting measured in anything else needs
        // a case of its own.
        default: return "px";
    }
}

bool SettingIsInteger(CameraSetting s) {
    return s == CameraSetting::Width || s == CameraSetting::Height ||
           s == CameraSetting::OffsetX || s == CameraSetting::OffsetY;
}

std::string ValueText(CameraSetting s, double value) {
    char text[64];
    // A whole value loses its decimals whatever the setting: a gain of 6 gives "6", one of 6.25
    // gives "6.250".
    if (SettingIsInteger(s) || value == std::floor(value))
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string RangeText(CameraSetting s, const SettingRange& range) {
    return ValueText(s, range.min) + " .. " + ValueText(s, range.max) + " " + SettingUnit(s);
}

std::string OutOfRangeMessage(CameraSetting s, const SettingRange& range) {
    return std::string(SettingLabel(s)) + " must be between " + ValueText(s, range.min) +
           " and " + ValueText(s, range.max) + " " + SettingUnit(s) + ".";
}

std::string CheckSetting(CameraSetting s, const SettingRange& range, double value) {
    if (!range.available) return std::string("The camera has no ") + SettingLabel(s) + ".";
    // NaN compares false with both limits, so without the finite test an exposure of NaN would
    // pass. The limits themselves are allowed; a width of 640.5 is refused because its floor is
    // 640.
    if (!std::isfinite(value) || value < range.min || value > range.max ||
        (SettingIsInteger(s) && value != std::floor(value)))
        return OutOfRangeMessage(s, range);
    return {};
}

}  // namespace nivora
