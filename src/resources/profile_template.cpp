#include "resources/profile_template.h"

namespace nivora {

using K = ui::ControlKind;

const ui::DialogTemplate& ProfileTemplate() {
    // Labels reach into the free room beside them (centred titles over their buttons, the
    // axis numbers towards the graph): the desktop font is wider than the classic dialog
    // font, and a label that wraps loses its last word, a five-digit level its last digit.
    static const ui::DialogTemplate t{
        173,
        "H-Profile View",
        400,
        161,
        {
            {1284, K::Surface, 126, 7, 260, 138, "", 0},
            {-1, K::Label, 15, 10, 82, 8, "Line Cursor", ui::kAlignCenter},
            {1273, K::Button, 15, 22, 82, 14, "CURSOR OFF", 0},
            {1274, K::Button, 15, 41, 21, 14, "DN", 0},
            {1275, K::Button, 39, 41, 33, 14, "CENTER", 0},
            {1276, K::Button, 76, 41, 21, 14, "UP", 0},
            {-1, K::Label, 10, 62, 60, 8, "Line Number =", 0},
            {1277, K::Edit, 71, 60, 26, 14, "", ui::kAlignCenter},
            {-1, K::Label, 15, 78, 82, 8, "Level Cursor", ui::kAlignCenter},
            {1278, K::Button, 15, 89, 21, 14, "DN", 0},
            {1279, K::Button, 39, 89, 35, 14, "CENTER", 0},
            {1280, K::Button, 76, 89, 21, 14, "UP", 0},
            {-1, K::Label, 12, 110, 30, 8, "Level =", 0},
            {1281, K::Edit, 43, 108, 26, 14, "", ui::kAlignCenter},
            {1282, K::Button, 75, 108, 22, 14, "ON", 0},
            {1283, K::Button, 15, 130, 82, 14, "ENTER", 0},
            {1291, K::Label, 98, 5, 24, 8, "12345", ui::kAlignRight},
            {1290, K::Label, 98, 37, 24, 8, "12345", ui::kAlignRight},
            {1289, K::Label, 98, 71, 24, 8, "12345", ui::kAlignRight},
            {1288, K::Label, 98, 105, 24, 8, "12345", ui::kAlignRight},
            {1005, K::Label, 118, 138, 8, 8, "0", 0},
            {1292, K::Label, 126, 147, 30, 8, "12345", 0},
            {1056, K::Button, 160, 147, 27, 11, "B/W", 0},
            {1287, K::Label, 227, 147, 80, 8, "H: 200 Pixels/div", 0},
            {1293, K::Label, 358, 147, 30, 8, "12345", ui::kAlignRight},
        },
        ui::kTopmost | ui::kHasPosition,
        50,
        50};
    return t;
}

}  // namespace nivora
