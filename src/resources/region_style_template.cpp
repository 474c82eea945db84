/*
 * Lays out the line and region style dialog as four captioned rows of radio buttons, in a table
 * built once and shared by reference.
 */
#include "resources/region_style_template.h"

namespace nivora {

using namespace region_style_ids;

// Tops and heights differ within a row, yet the centres stay level: in the first row 7 + 14/2
// gives 14, while 7 + 15/2 and 6 + 17/2 both give 14.5. Keep that balance when changing either
// value.
const ui::DialogTemplate& RegionStyleTemplate() {
    using ui::ControlKind;
    // With this flag on each button, grouping alone does not make a row exclusive: checking Red
    // leaves Green as it was unless code clears it.
    constexpr auto kRadio = ui::kGroupStart;
    static const ui::DialogTemplate t{
        kTemplate,
        "Nivora - Line and Region Style",
        231,
        81,
        {
            {-1, ControlKind::Label, 10, 10, 68, 8, "Cursor Line  Color", 0},
            {kLineGreen, ControlKind::Radio, 80, 7, 35, 14, "Green", kRadio},
            {kLineRed, ControlKind::Radio, 118, 7, 29, 15, "Red", kRadio},
            {kLineGray, ControlKind::Radio, 152, 6, 29, 17, "Gray", kRadio},
            {-1, ControlKind::Label, 10, 26, 68, 8, "Border Color", 0},
            {kBorderGreen, ControlKind::Radio, 80, 23, 35, 14, "Green", kRadio},
            {kBorderRed, ControlKind::Radio, 118, 23, 29, 15, "Red", kRadio},
            {kBorderGray, ControlKind::Radio, 152, 22, 29, 17, "Gray", kRadio},
            {-1, ControlKind::Label, 10, 43, 68, 8, "Border Type", 0},
            {kBorderArea, ControlKind::Radio, 80, 42, 31, 10, "Area", kRadio},
            {kBorderLine, ControlKind::Radio, 118, 42, 29, 10, "Line", kRadio},
            {-1, ControlKind::Label, 10, 61, 68, 8, "Handle Marker Color", 0},
            {kMarkerGreen, ControlKind::Radio, 80, 58, 35, 14, "Green", kRadio},
            {kMarkerRed, ControlKind::Radio, 118, 58, 29, 15, "Red", kRadio},
            {kMarkerGray, ControlKind::Radio, 152, 57, 29, 17, "Gray", kRadio},
            {kMarkerWhite, ControlKind::Radio, 187, 57, 29, 17, "White", kRadio},
        },
        ui::kTopmost};
    return t;
}

}  // namespace nivora
