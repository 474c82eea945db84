#pragma once
// Private: menus built from menu templates.
#include <map>
#include <vector>

#include "platform/ui/menu_template.h"

class QAction;
class QMenu;
class QWidget;

namespace nivora::ui {

// Adds the items to `menu`; each command's action carries its id as data and lands in
// `actions` when given. Ids in `greyed` start disabled.
void FillMenu(QMenu* menu, const std::vector<MenuItem>& items, const std::vector<int>& greyed,
              std::map<int, QAction*>* actions);

}  // namespace nivora::ui
