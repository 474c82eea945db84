#include "resources/about_template.h"

namespace nivora {

const ui::DialogTemplate& AboutTemplate() {
    using ui::ControlKind;
    static const ui::DialogTemplate t{
        147,
        "About Nivora",
        267,
        203,
        {
            {kProductPictureId, ControlKind::Picture, 7, 7, 252, 120, "", 0},
            {1165, ControlKind::Label, 19, 134, 93, 8, "", 0},
            {1166, ControlKind::Label, 19, 147, 109, 8, "", 0},
            {1168, ControlKind::Label, 19, 161, 100, 8, "", 0},
            {1167, ControlKind::Label, 19, 174, 34, 8, "", 0},
            {1169, ControlKind::Label, 145, 134, 55, 8, "", 0},
            {1145, ControlKind::Label, 145, 147, 120, 8, "", 0},
            {1170, ControlKind::Label, 145, 161, 91, 8, "", ui::kNotify},
            {1, ControlKind::Button, 113, 182, 50, 14, "OK", ui::kDefaultButton},
        }};
    return t;
}

}  // namespace nivora
