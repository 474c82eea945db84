/*
 * Builds the page-number dialog's template on the first call and returns a reference to that same
 * constant object from then on; the count label starts out blank.
 */
#include "resources/page_entry_template.h"

namespace nivora {

using namespace page_entry_ids;

const ui::DialogTemplate& PageEntryTemplate() {
    static const ui::DialogTemplate t{
        kTemplate,
        "Go to Page",
        150,
        30,
        {
            {kEdit, ui::ControlKind::Edit, 7, 8, 40, 14, "", ui::kAlignRight},
            {kCount, ui::ControlKind::Label, 51, 10, 50, 10, "", 0},
            {kOk, ui::ControlKind::Button, 103, 8, 40, 14, "OK", ui::kDefaultButton},
        },
        ui::kTopmost};
    return t;
}

}  // namespace nivora
