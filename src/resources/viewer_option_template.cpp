#include "resources/viewer_option_template.h"

namespace nivora {

const ui::DialogTemplate& ViewerOptionTemplate() {
    using ui::ControlKind;
    constexpr auto kRadio = ui::kGroupStart;
    static const ui::DialogTemplate t{
        167,
        "Nivora - Viewer Option",
        231,
        103,
        {
            {-1, ControlKind::Label, 10, 10, 80, 8, "Caption Style", 0},
            {1243, ControlKind::Radio, 98, 10, 36, 10, "Simple", kRadio},
            {1254, ControlKind::Radio, 164, 10, 43, 10, "Full Path", kRadio},
            {-1, ControlKind::Label, 10, 25, 80, 8, "Level Cursor", 0},
            {1246, ControlKind::Radio, 98, 26, 26, 10, "ON", kRadio},
            {1260, ControlKind::Radio, 164, 26, 29, 10, "OFF", kRadio},
            {-1, ControlKind::Label, 10, 43, 80, 8, "Histogram Binning", 0},
            {1247, ControlKind::Radio, 98, 42, 50, 10, "256 Levels", kRadio},
            {1248, ControlKind::Radio, 164, 42, 49, 10, "No Binning", kRadio},
            {-1, ControlKind::GroupBox, 10, 62, 212, 34,
             "16bit TIFF image viewer file data valid bits", 0},
            {1244, ControlKind::Radio, 21, 77, 32, 10, "AUTO", kRadio},
            {1242, ControlKind::Radio, 57, 77, 28, 10, "16bit", kRadio},
            {1256, ControlKind::Radio, 90, 77, 33, 10, "14bit", kRadio},
            {1253, ControlKind::Radio, 123, 77, 29, 10, "12bit", kRadio},
            {1255, ControlKind::Radio, 156, 77, 30, 10, "10bit", kRadio},
            {1257, ControlKind::Radio, 189, 77, 24, 10, "8bit", kRadio},
        },
        ui::kTopmost};
    return t;
}

}  // namespace nivora
