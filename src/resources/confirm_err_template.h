#pragma once
// Template 217: the error box (OK, three centred lines, the warning picture).

#include "platform/ui/dialog_template.h"
#include "resources/confirm_err_ids.h"

namespace nivora {

const ui::DialogTemplate& ConfirmErrTemplate();

}  // namespace nivora
