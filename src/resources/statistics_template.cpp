#include "resources/statistics_template.h"

namespace nivora {

using namespace statistics_ids;

using K = ui::ControlKind;

const ui::DialogTemplate& StatisticsTemplate() {
    // The text lines are wider than their classic sizes where the window has room beside
    // them (the format, size and region lines up to the channel button, the location and
    // value lines up to each other): the desktop font is wider than the classic dialog
    // font, and a wrapped line loses its end ("Location = Out of" over the display size).
    static const ui::DialogTemplate t{
        kTemplate,
        "Statistics View",
        170,
        168,
        {
            {kFormat, K::Label, 12, 5, 150, 8, "Format = ", 0},
            {kImageSize, K::Label, 12, 19, 150, 8, "Image size = ", 0},
            {kRegionSize, K::Label, 12, 33, 96, 8, "Region = ", ui::kDisabled},
            {-1, K::Label, 88, 52, 20, 8, "Max.", 0},
            {kMax, K::Edit, 110, 49, 50, 14, "", ui::kReadOnly | ui::kAlignRight | ui::kDisabled},
            {-1, K::Label, 88, 71, 20, 8, "Min.", 0},
            {kMin, K::Edit, 110, 68, 50, 14, "", ui::kReadOnly | ui::kAlignRight | ui::kDisabled},
            {-1, K::Label, 88, 90, 20, 8, "Mean", 0},
            {kMean, K::Edit, 110, 87, 50, 14, "", ui::kReadOnly | ui::kAlignRight | ui::kDisabled},
            {-1, K::Label, 88, 110, 20, 8, "Std.", 0},
            {kStd, K::Edit, 110, 106, 50, 14, "", ui::kReadOnly | ui::kAlignRight | ui::kDisabled},
            {kRegion, K::ColorButton, 8, 49, 59, 14, "REGION ON", 0},
            {kCorner, K::ColorButton, 8, 71, 59, 14, "CORNER", 0},
            {kMove, K::ColorButton, 8, 89, 59, 14, "MOVE", 0},
            {kCoordinates, K::ColorButton, 8, 107, 59, 14, "H-V ON", 0},
            {kChannel, K::ColorButton, 110, 28, 50, 14, "RGB", 0},
            {kLocation, K::Label, 4, 138, 99, 12, "", 0},
            {kValue1, K::Label, 104, 126, 64, 9, "", 0},
            {kValue2, K::Label, 104, 138, 64, 8, "", 0},
            {kValue3, K::Label, 104, 150, 64, 10, "", 0},
            {kDisplaySize, K::Label, 12, 150, 88, 8, "Display Size = ", 0},
        },
        ui::kTopmost};
    return t;
}

}  // namespace nivora
