#include "resources/value_entry_template.h"

namespace nivora {

const ui::DialogTemplate& ValueEntryTemplate() {
    static const ui::DialogTemplate t{
        168,
        "Display Size Value",
        110,
        30,
        {
            {1002, ui::ControlKind::Edit, 7, 8, 50, 14, "", ui::kAlignRight},
            {1003, ui::ControlKind::Button, 63, 8, 40, 14, "OK", ui::kDefaultButton},
        },
        ui::kTopmost};
    return t;
}

}  // namespace nivora
