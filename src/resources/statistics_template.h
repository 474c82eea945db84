#pragma once
// Template 154: the statistics window.

#include "resources/dialog_template.h"

namespace nivora {

const ui::DialogTemplate& StatisticsTemplate();

}  // namespace nivora
