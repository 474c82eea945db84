#pragma once
// Template 218: the information box (OK, three centred lines).

#include "resources/confirm_ok_ids.h"
#include "resources/dialog_template.h"

namespace nivora {

const ui::DialogTemplate& ConfirmOkTemplate();

}  // namespace nivora
