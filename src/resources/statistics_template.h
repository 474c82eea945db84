#pragma once
// Template 154: the statistics window.

#include "platform/ui/dialog_template.h"
#include "resources/statistics_ids.h"

namespace nivora {

const ui::DialogTemplate& StatisticsTemplate();

}  // namespace nivora
