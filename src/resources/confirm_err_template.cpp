#include "resources/confirm_err_template.h"

namespace nivora {

const ui::DialogTemplate& ConfirmErrTemplate() {
    using ui::ControlKind;
    static const ui::DialogTemplate t{
        217,
        "",
        207,
        66,
        {
            {1, ControlKind::Button, 83, 46, 50, 14, "OK", ui::kDefaultButton},
            {1051, ControlKind::Label, 18, 12, 180, 8, "", ui::kAlignCenter},
            {1053, ControlKind::Label, 27, 22, 162, 8, "", ui::kAlignCenter},
            {1052, ControlKind::Label, 18, 30, 180, 8, "", ui::kAlignCenter},
            {1022, ControlKind::Picture, 8, 7, 17, 15, "", 0},
        }};
    return t;
}

}  // namespace nivora
