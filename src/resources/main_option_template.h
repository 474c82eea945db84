#pragma once
// Template 161: the main dialog option dialog (start-up position of the main control window).

#include "platform/ui/dialog_template.h"
#include "resources/main_option_ids.h"

namespace nivora {

const ui::DialogTemplate& MainOptionTemplate();

}  // namespace nivora
