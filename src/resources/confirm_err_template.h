#pragma once
// Template 217: the error box (OK, three centred lines, the warning picture).

#include "resources/confirm_err_ids.h"
#include "resources/dialog_template.h"

namespace nivora {

const ui::DialogTemplate& ConfirmErrTemplate();

}  // namespace nivora
