#include "resources/nv_error_template.h"

namespace nivora {

const ui::DialogTemplate& NvErrorTemplate() {
    using ui::ControlKind;
    static const ui::DialogTemplate t{
        204,
        "",
        182,
        70,
        {
            {1, ControlKind::Button, 65, 49, 50, 14, "OK", ui::kDefaultButton},
            {1308, ControlKind::Label, 7, 7, 163, 8, "", 0},
            {1310, ControlKind::Label, 7, 19, 104, 8, "", 0},
            {1309, ControlKind::Label, 7, 32, 163, 8, "", 0},
        }};
    return t;
}

}  // namespace nivora
