#pragma once
// Template 102: the start-up host. It is never shown.

#include "platform/ui/dialog_template.h"
#include "resources/nivora_dlg_ids.h"

namespace nivora {

const ui::DialogTemplate& NivoraDlgTemplate();

}  // namespace nivora
