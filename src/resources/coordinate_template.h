#pragma once
// Template 165: the region coordinates dialog.

#include "platform/ui/dialog_template.h"
#include "resources/coordinate_ids.h"

namespace nivora {

const ui::DialogTemplate& CoordinateTemplate();

}  // namespace nivora
