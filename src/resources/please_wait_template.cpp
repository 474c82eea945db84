/*
 * Provides the loading notice; its text is complete here, so the label needs no id of its own and
 * uses -1.
 */
#include "resources/please_wait_template.h"

namespace nivora {

using namespace please_wait_ids;

const ui::DialogTemplate& PleaseWaitTemplate() {
    static const ui::DialogTemplate t{
        kTemplate,
        "Nivora (Loading File Data)",
        139,
        23,
        {
            {-1, ui::ControlKind::Label, 24, 7, 93, 8, "Loading data. Please wait... ", 0},
        },
        ui::kNoCloseBox};
    return t;
}

}  // namespace nivora
