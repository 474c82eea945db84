/*
 * Describes the camera chooser and the camera settings window as plain data. Each function builds
 * its template on the first call and then returns the same constant object, so callers share one
 * description and may keep the reference. Texts that depend on the camera, such as details, values
 * and ranges, start empty.
 */
#include "resources/camera_template.h"

namespace nivora {

using namespace camera_ids;

const ui::DialogTemplate& CameraChooserTemplate() {
    static const ui::DialogTemplate t{
        kChooserTemplate,
        "Open Camera",
        260,
        78,
        {
            {kChooserLabel, ui::ControlKind::Label, 7, 9, 40, 10, "Camera:", 0},
            {kChooserList, ui::ControlKind::ComboBox, 50, 7, 150, 14, "", 0},
            {kChooserRefresh, ui::ControlKind::Button, 206, 7, 47, 14, "Refresh", 0},
            {kChooserDetails, ui::ControlKind::Label, 7, 28, 246, 20, "", 0},
            {kChooserOpen, ui::ControlKind::Button, 150, 57, 50, 14, "Open", ui::kDefaultButton},
            {kChooserCancel, ui::ControlKind::Button, 206, 57, 47, 14, "Cancel", 0},
        },
        0};
    return t;
}

const ui::DialogTemplate& CameraSettingsTemplate() {
    static const ui::DialogTemplate t = [] {
        // Height is a 7 margin, nine rows of 18 (seven settings, automatic exposure, pixel format)
        // and 20 for the Refresh row: 189. A new row must change the 9 here and the row numbers 7
        // and 8 below.
        ui::DialogTemplate d{kSettingsTemplate, "Camera", 262, 7 + 18 * 9 + 20, {}, 0};
        static const char* const kNames[] = {"Exposure time", "Gain",     "Frame rate", "Width",
                                             "Height",        "Offset X", "Offset Y"};
        // Row i adds i to four id bases, so Gain (i = 1) gets 2121, 2131, 2141 and 2151. The bases
        // are ten apart, so an eleventh row would collide with the next column. The names must
        // stay in CameraSetting order.
        for (int i = 0; i < 7; ++i) {
            const int y = 7 + 18 * i;
            d.controls.push_back({kSettingName + i, ui::ControlKind::Label, 7, y + 2, 55, 10,
                                  kNames[i], 0});
            d.controls.push_back(
                {kSettingValue + i, ui::ControlKind::Edit, 64, y, 60, 14, "", ui::kAlignRight});
            d.controls.push_back(
                {kSettingRange + i, ui::ControlKind::Label, 128, y + 2, 92, 10, "", 0});
            d.controls.push_back({kSettingSet + i, ui::ControlKind::Button, 222, y, 33, 14, "Set", 0});
        }
        const int autoY = 7 + 18 * 7;
        d.controls.push_back({kAutoExposure, ui::ControlKind::CheckBox, 7, autoY, 120, 12,
                              "Automatic exposure", 0});
        const int formatY = 7 + 18 * 8;
        d.controls.push_back(
            {kFormatName, ui::ControlKind::Label, 7, formatY + 2, 55, 10, "Pixel format", 0});
        d.controls.push_back({kFormatList, ui::ControlKind::ComboBox, 64, formatY, 92, 14, "", 0});
        d.controls.push_back({kFormatSet, ui::ControlKind::Button, 222, formatY, 33, 14, "Set", 0});
        d.controls.push_back({kSettingsRefresh, ui::ControlKind::Button, 205, formatY + 20, 50, 14,
                              "Refresh", 0});
        return d;
    }();
    return t;
}

}  // namespace nivora
