#pragma once
// Template 218: the information box (OK, three centred lines).

#include "platform/ui/dialog_template.h"
#include "resources/confirm_ok_ids.h"

namespace nivora {

const ui::DialogTemplate& ConfirmOkTemplate();

}  // namespace nivora
