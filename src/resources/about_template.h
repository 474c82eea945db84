#pragma once
// Template 147: the about box.

#include "resources/about_ids.h"
#include "resources/dialog_template.h"

namespace nivora {

const ui::DialogTemplate& AboutTemplate();

}  // namespace nivora
