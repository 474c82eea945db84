#include "resources/confirm_yes_cancel_template.h"

namespace nivora {

const ui::DialogTemplate& ConfirmYesCancelTemplate() {
    using ui::ControlKind;
    static const ui::DialogTemplate t{
        214,
        "",
        193,
        63,
        {
            {1, ControlKind::Button, 112, 38, 56, 14, "OK", ui::kDefaultButton},
            {1314, ControlKind::Button, 27, 38, 58, 14, "CANCEL", 0},
            {1081, ControlKind::Label, 7, 7, 181, 8, "", ui::kAlignCenter},
            {1079, ControlKind::Label, 7, 17, 181, 8, "", ui::kAlignCenter},
            {1080, ControlKind::Label, 7, 23, 181, 8, "", ui::kAlignCenter},
        }};
    return t;
}

}  // namespace nivora
