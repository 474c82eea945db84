#pragma once
// Template 147: the about box.

#include "platform/ui/dialog_template.h"
#include "resources/about_ids.h"

namespace nivora {

const ui::DialogTemplate& AboutTemplate();

}  // namespace nivora
