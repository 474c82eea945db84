#pragma once
// Template 191 (the main control window) and menu 137 (its menu bar), with the popup of the
// path box.

#include <vector>

#include "platform/ui/dialog_template.h"
#include "platform/ui/menu_template.h"
#include "resources/img_import_ids.h"

namespace nivora {

const ui::DialogTemplate& ImgImportTemplate();
const ui::MenuTemplate& ImgImportMenu();
// The path box's context menu: "Copy Full Path to Clipboard" (148).
const std::vector<ui::MenuItem>& CopyPathMenu();

}  // namespace nivora
