#pragma once
// Template 173: the H- and V-profile windows.

#include "resources/dialog_template.h"
#include "resources/profile_ids.h"

namespace nivora {

const ui::DialogTemplate& ProfileTemplate();

}  // namespace nivora
