#pragma once
// Template 156: the self-closing notice (one centred line).

#include "platform/ui/dialog_template.h"
#include "resources/oneshot_msg_ids.h"

namespace nivora {

const ui::DialogTemplate& OneshotMsgTemplate();

}  // namespace nivora
