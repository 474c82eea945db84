#pragma once
// Template 204: the value-range error dialog.

#include "platform/ui/dialog_template.h"
#include "resources/nv_error_ids.h"

namespace nivora {

const ui::DialogTemplate& NvErrorTemplate();

}  // namespace nivora
