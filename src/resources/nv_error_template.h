#pragma once
// Template 204: the value-range error dialog.

#include "resources/dialog_template.h"
#include "resources/nv_error_ids.h"

namespace nivora {

const ui::DialogTemplate& NvErrorTemplate();

}  // namespace nivora
