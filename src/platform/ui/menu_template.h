#pragma once
// A menu as plain data. Texts keep their "&" mnemonics. A menu bar is a MenuTemplate whose
// items are popups (items with a submenu); a context menu is shown from an item list.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace nivora::ui {

struct MenuItem {
    int id = 0;  // command id; 0 for popups and separators
    std::string text;
    bool separator = false;
    std::vector<MenuItem> submenu;  // non-empty: this item opens a popup
    bool greyed = false;            // initial state
    bool checked = false;           // initial state
};

struct MenuTemplate {
    int id = 0;
    std::vector<MenuItem> items;
};

inline MenuItem Separator() {
    MenuItem m;
    m.separator = true;
    return m;
}

inline MenuItem Command(int id, std::string text) {
    MenuItem m;
    m.id = id;
    m.text = std::move(text);
    return m;
}

inline MenuItem Popup(std::string text, std::vector<MenuItem> items) {
    MenuItem m;
    m.text = std::move(text);
    m.submenu = std::move(items);
    return m;
}

}  // namespace nivora::ui
