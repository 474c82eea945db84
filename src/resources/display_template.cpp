#include "resources/display_template.h"

#include <utility>
#include <vector>

namespace nivora {
namespace {

ui::MenuItem Command(int id, const char* text) {
    ui::MenuItem m;
    m.id = id;
    m.text = text;
    return m;
}

ui::MenuItem Popup(const char* text, std::vector<ui::MenuItem> items) {
    ui::MenuItem m;
    m.text = text;
    m.submenu = std::move(items);
    return m;
}

}  // namespace

const ui::DialogTemplate& DisplayTemplate() {
    // The viewer sizes its client area to the displayed image at its first re-layout; the
    // template size only matters until then.
    static const ui::DialogTemplate t{193, "Imported Image View", 320, 200, {
        {1301, ui::ControlKind::Surface, 0, 0, 320, 200, "", 0},
    }, ui::kMinimizeBox};
    return t;
}

const ui::MenuTemplate& DisplayContextMenu() {
    static const ui::MenuTemplate m{195, {
        Popup("Display", {
            Command(32806, "   5%"), Command(32782, "  10%"), Command(32783, "  20%"),
            Command(32784, "  30%"), Command(32785, "  40%"), Command(32786, "  50%"),
            Command(32787, "  60%"), Command(32788, "  70%"), Command(32789, "  80%"),
            Command(32790, "  90%"), Command(32791, " 100%"), Command(32792, " 150%"),
            Command(32793, " 200%"), Command(32795, " 500%"), Command(32796, "1000% "),
            ui::Separator(),
            Command(32805, "Set Display Size by Value"),
            Command(32812, "Fit to Monitor"),
            Command(32802, "Defined Size"),
            Command(32801, "Save as Default Size"),
            ui::Separator(),
            Command(32923, "Statistics"),
            Command(32917, "H-Profile"),
            Command(32918, "V-Profie"),
            Command(32919, "Histogram"),
            Command(32921, "Image Info."),
            ui::Separator(),
            Command(32810, "Save Region Image"),
            ui::Separator(),
            Command(32794, "Close"),
        }),
    }};
    return m;
}

const ui::MenuTemplate& QuitSettingMenu() {
    static const ui::MenuTemplate m{140, {
        Popup("Quit Setting  (&Q)", {
            Command(32800, "Undo Last Change"),
            Command(32799, "Exit Region Change "),
        }),
    }};
    return m;
}

}  // namespace nivora
