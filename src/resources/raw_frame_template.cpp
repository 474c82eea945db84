/*
 * Describes the raw import dialog as constant data: a window size, a list of controls with their
 * positions, and window flags. The list is built on the first call, and later calls return the
 * same object, so callers can keep the reference.
 */
#include "resources/raw_frame_template.h"

#include "resources/raw_frame_ids.h"

namespace nivora {

using namespace raw_frame_ids;

const ui::DialogTemplate& RawFrameTemplate() {
    using ui::ControlKind;
    // Captions sit 2 units below the top of their edit fields (37 against 35), which centres
    // 8-unit text on a 14-unit field. The check line is 16 units high, room for two such lines,
    // and ends at 108, just above the buttons at 111.
    static const ui::DialogTemplate t{
        kTemplate,
        "Import Raw",
        232,
        130,
        {
            {kFileLabel, ControlKind::Label, 7, 8, 40, 8, "File:", 0},
            {kFileName, ControlKind::Label, 50, 8, 175, 8, "", 0},
            {kSizeLabel, ControlKind::Label, 7, 20, 40, 8, "Size:", 0},
            {kFileSize, ControlKind::Label, 50, 20, 175, 8, "", 0},
            {kWidthLabel, ControlKind::Label, 7, 37, 52, 8, "Width", 0},
            {kWidth, ControlKind::Edit, 62, 35, 50, 14, "", ui::kNumberOnly | ui::kAlignRight},
            {kHeightLabel, ControlKind::Label, 124, 37, 40, 8, "Height", 0},
            {kHeight, ControlKind::Edit, 168, 35, 50, 14, "", ui::kNumberOnly | ui::kAlignRight},
            {kHeaderLabel, ControlKind::Label, 7, 56, 52, 8, "Header bytes", 0},
            {kHeader, ControlKind::Edit, 62, 54, 50, 14, "", ui::kNumberOnly | ui::kAlignRight},
            {kFormatLabel, ControlKind::Label, 7, 75, 52, 8, "Pixel format", 0},
            {kFormat, ControlKind::ComboBox, 62, 73, 90, 120, "", 0},
            {kCheck, ControlKind::Label, 7, 92, 218, 16, "", 0},
            {kOk, ControlKind::Button, 121, 111, 50, 14, "OK", ui::kDefaultButton},
            {kCancel, ControlKind::Button, 175, 111, 50, 14, "Cancel", 0},
        },
        ui::kTopmost,
    };
    return t;
}

}  // namespace nivora
