/*
 * Provides the range error dialog: three empty lines for the caller's message above an OK button.
 */
#include "resources/nv_error_template.h"

namespace nivora {

using namespace nv_error_ids;

// Style flags are left out and take their default. The title is empty too.
const ui::DialogTemplate& NvErrorTemplate() {
    using ui::ControlKind;
    static const ui::DialogTemplate t{
        kTemplate,
        "",
        182,
        70,
        {
            {kOk, ControlKind::Button, 65, 49, 50, 14, "OK", ui::kDefaultButton},
            {kErrorLine, ControlKind::Label, 7, 7, 163, 8, "", 0},
            {kItemLine, ControlKind::Label, 7, 19, 104, 8, "", 0},
            {kRangeLine, ControlKind::Label, 7, 32, 163, 8, "", 0},
        }};
    return t;
}

}  // namespace nivora
