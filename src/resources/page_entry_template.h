#pragma once
// Template 901, "Go to Page": the page number a viewer of a multi-page file shows next.

#include "platform/ui/dialog_template.h"
#include "resources/page_entry_ids.h"

namespace nivora {

const ui::DialogTemplate& PageEntryTemplate();

}  // namespace nivora
