/*
 * Builds, once, an empty 320 by 200 dialog that has no controls.
 */
#include "resources/nivora_dlg_template.h"

namespace nivora {

using namespace nivora_dlg_ids;

const ui::DialogTemplate& NivoraDlgTemplate() {
    static const ui::DialogTemplate t{kTemplate, "Nivora", 320, 200, {}};
    return t;
}

}  // namespace nivora
