#pragma once
// Template 146: the splash page (a popup without caption, always on top).

#include "platform/ui/dialog_template.h"
#include "resources/splash_ids.h"

namespace nivora {

const ui::DialogTemplate& SplashTemplate();

}  // namespace nivora
