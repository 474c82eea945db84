#pragma once
// Template 173: the H- and V-profile windows.

#include "resources/dialog_template.h"

namespace nivora {

const ui::DialogTemplate& ProfileTemplate();

}  // namespace nivora
