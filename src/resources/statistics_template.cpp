#include "resources/statistics_template.h"

namespace nivora {

using K = ui::ControlKind;

const ui::DialogTemplate& StatisticsTemplate() {
    // The text lines are wider than their classic sizes where the window has room beside
    // them (the format, size and region lines up to the channel button, the location and
    // value lines up to each other): the desktop font is wider than the classic dialog
    // font, and a wrapped line loses its end ("Location = Out of" over the display size).
    static const ui::DialogTemplate t{
        154,
        "Statistics View",
        170,
        168,
        {
            {1245, K::Label, 12, 5, 150, 8, "Format = ", 0},
            {1226, K::Label, 12, 19, 150, 8, "Image size = ", 0},
            {1225, K::Label, 12, 33, 96, 8, "Region = ", ui::kDisabled},
            {-1, K::Label, 88, 52, 20, 8, "Max.", 0},
            {1173, K::Edit, 110, 49, 50, 14, "", ui::kReadOnly | ui::kAlignRight | ui::kDisabled},
            {-1, K::Label, 88, 71, 20, 8, "Min.", 0},
            {1174, K::Edit, 110, 68, 50, 14, "", ui::kReadOnly | ui::kAlignRight | ui::kDisabled},
            {-1, K::Label, 88, 90, 20, 8, "Mean", 0},
            {1176, K::Edit, 110, 87, 50, 14, "", ui::kReadOnly | ui::kAlignRight | ui::kDisabled},
            {-1, K::Label, 88, 110, 20, 8, "Std.", 0},
            {1175, K::Edit, 110, 106, 50, 14, "", ui::kReadOnly | ui::kAlignRight | ui::kDisabled},
            {1056, K::ColorButton, 8, 49, 59, 14, "REGION ON", 0},
            {1057, K::ColorButton, 8, 71, 59, 14, "CORNER", 0},
            {1058, K::ColorButton, 8, 89, 59, 14, "MOVE", 0},
            {1062, K::ColorButton, 8, 107, 59, 14, "H-V ON", 0},
            {1006, K::ColorButton, 110, 28, 50, 14, "RGB", 0},
            {1237, K::Label, 4, 138, 99, 12, "", 0},
            {1239, K::Label, 104, 126, 64, 9, "", 0},
            {1240, K::Label, 104, 138, 64, 8, "", 0},
            {1241, K::Label, 104, 150, 64, 10, "", 0},
            {1227, K::Label, 12, 150, 88, 8, "Display Size = ", 0},
        },
        ui::kTopmost};
    return t;
}

}  // namespace nivora
