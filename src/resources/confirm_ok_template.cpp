/*
 * Supplies the shared constant layout of the information box, whose caption and three lines start
 * empty.
 */
#include "resources/confirm_ok_template.h"

namespace nivora {

using namespace confirm_ok_ids;

const ui::DialogTemplate& ConfirmOkTemplate() {
    using ui::ControlKind;
    // Each line spans the width between margins of 7 units: 7 + 181 + 7 = 195.
    static const ui::DialogTemplate t{
        kTemplate,
        "",
        195,
        57,
        {
            {kOk, ControlKind::Button, 73, 37, 50, 14, "OK", ui::kDefaultButton},
            {kTop, ControlKind::Label, 7, 7, 181, 8, "", ui::kAlignCenter},
            {kMiddle, ControlKind::Label, 7, 17, 181, 8, "", ui::kAlignCenter},
            {kBottom, ControlKind::Label, 7, 23, 181, 8, "", ui::kAlignCenter},
        }};
    return t;
}

}  // namespace nivora
