#pragma once
// Template 167: the viewer option dialog (caption style, level cursor, histogram binning,
// valid bits of 16-bit data). Every radio button is a group of its own.

#include "platform/ui/dialog_template.h"
#include "resources/viewer_option_ids.h"

namespace nivora {

const ui::DialogTemplate& ViewerOptionTemplate();

}  // namespace nivora
