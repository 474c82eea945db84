#include "resources/region_style_template.h"

namespace nivora {

const ui::DialogTemplate& RegionStyleTemplate() {
    using ui::ControlKind;
    constexpr auto kRadio = ui::kGroupStart;
    static const ui::DialogTemplate t{
        200,
        "Nivora - Line and Region Style",
        231,
        81,
        {
            {-1, ControlKind::Label, 10, 10, 68, 8, "Cursor Line  Color", 0},
            {1244, ControlKind::Radio, 80, 7, 35, 14, "Green", kRadio},
            {1247, ControlKind::Radio, 118, 7, 29, 15, "Red", kRadio},
            {1246, ControlKind::Radio, 152, 6, 29, 17, "Gray", kRadio},
            {-1, ControlKind::Label, 10, 26, 68, 8, "Border Color", 0},
            {1241, ControlKind::Radio, 80, 23, 35, 14, "Green", kRadio},
            {1242, ControlKind::Radio, 118, 23, 29, 15, "Red", kRadio},
            {1243, ControlKind::Radio, 152, 22, 29, 17, "Gray", kRadio},
            {-1, ControlKind::Label, 10, 43, 68, 8, "Border Type", 0},
            {1306, ControlKind::Radio, 80, 42, 31, 10, "Area", kRadio},
            {1307, ControlKind::Radio, 118, 42, 29, 10, "Line", kRadio},
            {-1, ControlKind::Label, 10, 61, 68, 8, "Handle Marker Color", 0},
            {1245, ControlKind::Radio, 80, 58, 35, 14, "Green", kRadio},
            {1248, ControlKind::Radio, 118, 58, 29, 15, "Red", kRadio},
            {1249, ControlKind::Radio, 152, 57, 29, 17, "Gray", kRadio},
            {1250, ControlKind::Radio, 187, 57, 29, 17, "White", kRadio},
        },
        ui::kTopmost};
    return t;
}

}  // namespace nivora
