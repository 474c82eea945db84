#pragma once
// Template 154: the statistics window.

#include "resources/dialog_template.h"
#include "resources/statistics_ids.h"

namespace nivora {

const ui::DialogTemplate& StatisticsTemplate();

}  // namespace nivora
