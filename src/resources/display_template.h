#pragma once
// Template 193 (the viewer window, one surface 1301 that becomes the image canvas), the
// viewer's context menu 195 and the "Quit Setting" menu 140 of the region editing states.

#include "platform/ui/dialog_template.h"
#include "platform/ui/menu_template.h"
#include "resources/display_ids.h"

namespace nivora {

const ui::DialogTemplate& DisplayTemplate();
// Menu 195; its first popup is the context menu.
const ui::MenuTemplate& DisplayContextMenu();
// Menu 140; its first popup holds "Undo Last Change" and "Exit Region Change ".
const ui::MenuTemplate& QuitSettingMenu();

}  // namespace nivora
