/*
 * Supplies the shared constant layout of the error box, with the caption and all three text lines
 * left empty.
 */
#include "resources/confirm_err_template.h"

namespace nivora {

using namespace confirm_err_ids;

const ui::DialogTemplate& ConfirmErrTemplate() {
    using ui::ControlKind;
    // The lines and the button share the centre x = 108: 18 + 180 / 2, 27 + 162 / 2 and 83 + 50 /
    // 2.
    static const ui::DialogTemplate t{
        kTemplate,
        "",
        207,
        66,
        {
            {kOk, ControlKind::Button, 83, 46, 50, 14, "OK", ui::kDefaultButton},
            {kTop, ControlKind::Label, 18, 12, 180, 8, "", ui::kAlignCenter},
            {kMiddle, ControlKind::Label, 27, 22, 162, 8, "", ui::kAlignCenter},
            {kBottom, ControlKind::Label, 18, 30, 180, 8, "", ui::kAlignCenter},
            {kPicture, ControlKind::Picture, 8, 7, 17, 15, "", 0},
        }};
    return t;
}

}  // namespace nivora
