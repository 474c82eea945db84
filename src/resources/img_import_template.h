#pragma once
// Template 191 (the main control window) and menu 137 (its menu bar), with the popup of the
// path box.

#include <vector>

#include "resources/dialog_template.h"
#include "resources/img_import_ids.h"
#include "resources/menu_template.h"

namespace nivora {

const ui::DialogTemplate& ImgImportTemplate();
const ui::MenuTemplate& ImgImportMenu();
// The path box's context menu: "Copy Full Path to Clipboard" (148).
const std::vector<ui::MenuItem>& CopyPathMenu();

}  // namespace nivora
