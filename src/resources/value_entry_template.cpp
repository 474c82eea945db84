/*
 * Builds the layout of a small topmost dialog with a right-aligned edit field and a default OK
 * button, and hands it out as one shared constant object.
 */
#include "resources/value_entry_template.h"

namespace nivora {

using namespace value_entry_ids;

const ui::DialogTemplate& ValueEntryTemplate() {
    static const ui::DialogTemplate t{
        kTemplate,
        "Display Size Value",
        110,
        30,
        {
            {kEdit, ui::ControlKind::Edit, 7, 8, 50, 14, "", ui::kAlignRight},
            {kOk, ui::ControlKind::Button, 63, 8, 40, 14, "OK", ui::kDefaultButton},
        },
        ui::kTopmost};
    return t;
}

}  // namespace nivora
