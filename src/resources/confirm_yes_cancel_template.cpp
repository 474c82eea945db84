/*
 * Supplies the shared constant layout of the confirmation box, whose caption and three lines start
 * empty.
 */
#include "resources/confirm_yes_cancel_template.h"

namespace nivora {

using namespace confirm_yes_cancel_ids;

const ui::DialogTemplate& ConfirmYesCancelTemplate() {
    using ui::ControlKind;
    // OK is listed first and is the default button, although CANCEL lies to its left: 27..85
    // against 112..168.
    static const ui::DialogTemplate t{
        kTemplate,
        "",
        193,
        63,
        {
            {kOk, ControlKind::Button, 112, 38, 56, 14, "OK", ui::kDefaultButton},
            {kCancel, ControlKind::Button, 27, 38, 58, 14, "CANCEL", 0},
            {kTop, ControlKind::Label, 7, 7, 181, 8, "", ui::kAlignCenter},
            {kMiddle, ControlKind::Label, 7, 17, 181, 8, "", ui::kAlignCenter},
            {kBottom, ControlKind::Label, 7, 23, 181, 8, "", ui::kAlignCenter},
        }};
    return t;
}

}  // namespace nivora
