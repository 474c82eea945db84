#pragma once
// The pixel loupe window's template.

#include "platform/ui/dialog_template.h"
#include "resources/pixel_loupe_ids.h"

namespace nivora {

const ui::DialogTemplate& PixelLoupeTemplate();

}  // namespace nivora
