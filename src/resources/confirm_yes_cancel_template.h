#pragma once
// Template 214: the confirmation box (CANCEL left of OK, three centred lines).

#include "resources/confirm_yes_cancel_ids.h"
#include "resources/dialog_template.h"

namespace nivora {

const ui::DialogTemplate& ConfirmYesCancelTemplate();

}  // namespace nivora
