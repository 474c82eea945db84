#include "resources/coordinate_template.h"

namespace nivora {

using namespace coordinate_ids;

using K = ui::ControlKind;

const ui::DialogTemplate& CoordinateTemplate() {
    // The edits sit where the dialog has always had them (88,7 / 126,7 / 88,24 / 126,24);
    // the labels and the two buttons are laid out around them.
    static const ui::DialogTemplate t{
        kTemplate,
        "Region Coordinates",
        170,
        64,
        {
            {kLeftTopLabel, K::Label, 4, 9, 83, 8, "Left - Top (H, V) =    ", 0},
            {kRightBottomLabel, K::Label, 4, 26, 83, 8, "Right- Bottom (H,V) =", 0},
            {kLeft, K::Edit, 88, 7, 34, 14, "", ui::kAlignRight},
            {kTop, K::Edit, 126, 7, 34, 14, "", ui::kAlignRight},
            {kRight, K::Edit, 88, 24, 34, 14, "", ui::kAlignRight},
            {kBottom, K::Edit, 126, 24, 34, 14, "", ui::kAlignRight},
            {kEdit, K::ColorButton, 8, 44, 70, 14, "EDIT", 0},
            {kEnter, K::ColorButton, 90, 44, 70, 14, "ENTER", 0},
        },
        ui::kTopmost};
    return t;
}

}  // namespace nivora
