#include "resources/splash_template.h"

#include "resources/about_template.h"

namespace nivora {

const ui::DialogTemplate& SplashTemplate() {
    using ui::ControlKind;
    static const ui::DialogTemplate t{
        146,
        "",
        270,
        193,
        {
            {kProductPictureId, ControlKind::Picture, 7, 7, 252, 120, "", 0},
            {1165, ControlKind::Label, 9, 132, 100, 8, "", 0},
            {1169, ControlKind::Label, 9, 146, 60, 8, "", 0},
            {1166, ControlKind::Label, 9, 159, 109, 8, "", 0},
            {1168, ControlKind::Label, 9, 174, 127, 8, "", 0},
        },
        ui::kNoCaption | ui::kTopmost};
    return t;
}

}  // namespace nivora
