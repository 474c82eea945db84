#pragma once
// Template 165: the region coordinates dialog.

#include "resources/coordinate_ids.h"
#include "resources/dialog_template.h"

namespace nivora {

const ui::DialogTemplate& CoordinateTemplate();

}  // namespace nivora
