/*
 * Builds a Qt menu from a tree of menu items, descending into submenus and recording the command
 * actions by id.
 */
#include "platform/qt/menus.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

#include "platform/qt/dialog_impl.h"

namespace nivora::ui {

void FillMenu(QMenu* menu, const std::vector<MenuItem>& items, const std::vector<int>& greyed,
              std::map<int, QAction*>* actions) {
    for (const MenuItem& item : items) {
        if (item.separator) {
            menu->addSeparator();
            continue;
        }
        if (!item.submenu.empty()) {
            QMenu* sub = menu->addMenu(ToQ(item.text));
            // The same greyed list and action map go down, so commands at any depth end up in one
            // flat map.
            FillMenu(sub, item.submenu, greyed, actions);
            continue;
        }
        QAction* action = menu->addAction(ToQ(item.text));
        action->setData(item.id);
        const bool grey =
            item.greyed || std::find(greyed.begin(), greyed.end(), item.id) != greyed.end();
        action->setEnabled(!grey);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // Id 0 is not recorded, and for a repeated id the last action added replaces the earlier
        // one.
        if (actions != nullptr && item.id != 0) (*actions)[item.id] = action;
    }
}

}  // namespace nivora::ui
