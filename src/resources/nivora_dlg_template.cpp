#include "resources/nivora_dlg_template.h"

namespace nivora {

const ui::DialogTemplate& NivoraDlgTemplate() {
    static const ui::DialogTemplate t{102, "Nivora", 320, 200, {}};
    return t;
}

}  // namespace nivora
