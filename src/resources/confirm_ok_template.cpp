#include "resources/confirm_ok_template.h"

namespace nivora {

const ui::DialogTemplate& ConfirmOkTemplate() {
    using ui::ControlKind;
    static const ui::DialogTemplate t{
        218,
        "",
        195,
        57,
        {
            {1, ControlKind::Button, 73, 37, 50, 14, "OK", ui::kDefaultButton},
            {1051, ControlKind::Label, 7, 7, 181, 8, "", ui::kAlignCenter},
            {1053, ControlKind::Label, 7, 17, 181, 8, "", ui::kAlignCenter},
            {1052, ControlKind::Label, 7, 23, 181, 8, "", ui::kAlignCenter},
        }};
    return t;
}

}  // namespace nivora
