#pragma once
// Template 173: the H- and V-profile windows.

#include "platform/ui/dialog_template.h"
#include "resources/profile_ids.h"

namespace nivora {

const ui::DialogTemplate& ProfileTemplate();

}  // namespace nivora
