#include "resources/profile_template.h"

namespace nivora {

using namespace profile_ids;

using K = ui::ControlKind;

const ui::DialogTemplate& ProfileTemplate() {
    // Labels reach into the free room beside them (centred titles over their buttons, the
    // axis numbers towards the graph): the desktop font is wider than the classic dialog
    // font, and a label that wraps loses its last word, a five-digit level its last digit.
    static const ui::DialogTemplate t{
        kTemplate,
        "H-Profile View",
        400,
        161,
        {
            {kGraph, K::Surface, 126, 7, 260, 138, "", 0},
            {-1, K::Label, 15, 10, 82, 8, "Line Cursor", ui::kAlignCenter},
            {kCursorOnOff, K::Button, 15, 22, 82, 14, "CURSOR OFF", 0},
            {kLineDown, K::Button, 15, 41, 21, 14, "DN", 0},
            {kLineCenter, K::Button, 39, 41, 33, 14, "CENTER", 0},
            {kLineUp, K::Button, 76, 41, 21, 14, "UP", 0},
            {-1, K::Label, 10, 62, 60, 8, "Line Number =", 0},
            {kLineEdit, K::Edit, 71, 60, 26, 14, "", ui::kAlignCenter},
            {-1, K::Label, 15, 78, 82, 8, "Level Cursor", ui::kAlignCenter},
            {kLevelDown, K::Button, 15, 89, 21, 14, "DN", 0},
            {kLevelCenter, K::Button, 39, 89, 35, 14, "CENTER", 0},
            {kLevelUp, K::Button, 76, 89, 21, 14, "UP", 0},
            {-1, K::Label, 12, 110, 30, 8, "Level =", 0},
            {kLevelEdit, K::Edit, 43, 108, 26, 14, "", ui::kAlignCenter},
            {kLevelOnOff, K::Button, 75, 108, 22, 14, "ON", 0},
            {kEnter, K::Button, 15, 130, 82, 14, "ENTER", 0},
            {kYLabels[3], K::Label, 98, 5, 24, 8, "12345", ui::kAlignRight},
            {kYLabels[2], K::Label, 98, 37, 24, 8, "12345", ui::kAlignRight},
            {kYLabels[1], K::Label, 98, 71, 24, 8, "12345", ui::kAlignRight},
            {kYLabels[0], K::Label, 98, 105, 24, 8, "12345", ui::kAlignRight},
            {kYZero, K::Label, 118, 138, 8, 8, "0", 0},
            {kFirst, K::Label, 126, 147, 30, 8, "12345", 0},
            {kChannel, K::Button, 160, 147, 27, 11, "B/W", 0},
            {kStepText, K::Label, 227, 147, 80, 8, "H: 200 Pixels/div", 0},
            {kLast, K::Label, 358, 147, 30, 8, "12345", ui::kAlignRight},
        },
        ui::kTopmost | ui::kHasPosition,
        50,
        50};
    return t;
}

}  // namespace nivora
