#pragma once
// Template 169: the image information window.

#include "resources/dialog_template.h"

namespace nivora {

const ui::DialogTemplate& ImageInfoTemplate();

}  // namespace nivora
