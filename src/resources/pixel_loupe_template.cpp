#include "resources/pixel_loupe_template.h"

namespace nivora {

using namespace pixel_loupe_ids;

using K = ui::ControlKind;

const ui::DialogTemplate& PixelLoupeTemplate() {
    // The surface is 652 pixels square (435 x 401 dialog units): 31 cells of 21 pixels, wide
    // enough for five digits in the smallest font, or 15 cells of 43 pixels.
    static const ui::DialogTemplate t{
        kTemplate,
        "Pixel Loupe",
        443,
        446,
        {
            {kSurface, K::Surface, 4, 4, 435, 401, "", 0},
            {kSize9, K::Radio, 6, 410, 44, 10, "9 x 9", ui::kGroupStart},
            {kSize15, K::Radio, 52, 410, 50, 10, "15 x 15", 0},
            {kSize31, K::Radio, 104, 410, 50, 10, "31 x 31", 0},
            {kPixel, K::Label, 160, 411, 100, 9, "", 0},
            {kState, K::Label, 262, 411, 177, 9, "", 0},
            {kFigures, K::Label, 6, 424, 433, 9, "", 0},
            {kLegend, K::Label, 6, 435, 433, 9, "", 0},
        },
        ui::kTopmost};
    return t;
}

}  // namespace nivora
