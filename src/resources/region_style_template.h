#pragma once
// Template 200: the line and region style dialog (cursor line, border and handle marker
// colours, border type). Every radio button is a group of its own.

#include "platform/ui/dialog_template.h"
#include "resources/region_style_ids.h"

namespace nivora {

const ui::DialogTemplate& RegionStyleTemplate();

}  // namespace nivora
