#pragma once
// Template 168, "Display Size Value": the typed display size of a viewer.

#include "platform/ui/dialog_template.h"
#include "resources/value_entry_ids.h"

namespace nivora {

const ui::DialogTemplate& ValueEntryTemplate();

}  // namespace nivora
