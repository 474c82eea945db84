#pragma once
// Template 214: the confirmation box (CANCEL left of OK, three centred lines).

#include "platform/ui/dialog_template.h"
#include "resources/confirm_yes_cancel_ids.h"

namespace nivora {

const ui::DialogTemplate& ConfirmYesCancelTemplate();

}  // namespace nivora
