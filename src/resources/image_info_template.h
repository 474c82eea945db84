#pragma once
// Template 169: the image information window.

#include "platform/ui/dialog_template.h"
#include "resources/image_info_ids.h"

namespace nivora {

const ui::DialogTemplate& ImageInfoTemplate();

}  // namespace nivora
