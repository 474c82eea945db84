/*
 * Lays out the viewer option dialog as one constant template, built on the first call and shared
 * by later ones. It holds no current settings: no radio button or check box is marked as chosen
 * here.
 */
#include "resources/viewer_option_template.h"

namespace nivora {

using namespace viewer_option_ids;

const ui::DialogTemplate& ViewerOptionTemplate() {
    using ui::ControlKind;
    // With this flag on each button, a row such as ON and OFF is not one group, unlike a row where
    // only the first button carries it.
    constexpr auto kRadio = ui::kGroupStart;
    // Controls with id -1 share that number, so it cannot tell them apart. The group box spans 62
    // to 96, which takes in the bit buttons at 77 but leaves the check box at 100 below the frame.
    static const ui::DialogTemplate t{
        kTemplate,
        "Nivora - Viewer Option",
        231,
        115,
        {
            {-1, ControlKind::Label, 10, 10, 80, 8, "Caption Style", 0},
            {kCaptionSimple, ControlKind::Radio, 98, 10, 36, 10, "Simple", kRadio},
            {kCaptionFull, ControlKind::Radio, 164, 10, 43, 10, "Full Path", kRadio},
            {-1, ControlKind::Label, 10, 25, 80, 8, "Level Cursor", 0},
            {kLevelCursorOn, ControlKind::Radio, 98, 26, 26, 10, "ON", kRadio},
            {kLevelCursorOff, ControlKind::Radio, 164, 26, 29, 10, "OFF", kRadio},
            {-1, ControlKind::Label, 10, 43, 80, 8, "Histogram Binning", 0},
            {kBinning256, ControlKind::Radio, 98, 42, 50, 10, "256 Levels", kRadio},
            {kBinningNone, ControlKind::Radio, 164, 42, 49, 10, "No Binning", kRadio},
            {-1, ControlKind::GroupBox, 10, 62, 212, 34,
             "16bit TIFF image viewer file data valid bits", 0},
            {kBitsAuto, ControlKind::Radio, 21, 77, 32, 10, "AUTO", kRadio},
            {kBits16, ControlKind::Radio, 57, 77, 28, 10, "16bit", kRadio},
            {kBits14, ControlKind::Radio, 90, 77, 33, 10, "14bit", kRadio},
            {kBits12, ControlKind::Radio, 123, 77, 29, 10, "12bit", kRadio},
            {kBits10, ControlKind::Radio, 156, 77, 30, 10, "10bit", kRadio},
            {kBits8, ControlKind::Radio, 189, 77, 24, 10, "8bit", kRadio},
            {kLowBits, ControlKind::CheckBox, 21, 100, 120, 10, "data in the low bits", 0},
        },
        ui::kTopmost};
    return t;
}

}  // namespace nivora
