#pragma once
// Template 145: the please-wait window (no close box).

#include "platform/ui/dialog_template.h"
#include "resources/please_wait_ids.h"

namespace nivora {

const ui::DialogTemplate& PleaseWaitTemplate();

}  // namespace nivora
