#include "resources/display_template.h"

namespace nivora {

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
        {0, "Display", false, {
            {32806, "   5%"}, {32782, "  10%"}, {32783, "  20%"}, {32784, "  30%"},
            {32785, "  40%"}, {32786, "  50%"}, {32787, "  60%"}, {32788, "  70%"},
            {32789, "  80%"}, {32790, "  90%"}, {32791, " 100%"}, {32792, " 150%"},
            {32793, " 200%"}, {32795, " 500%"}, {32796, "1000% "},
            ui::Separator(),
            {32805, "Set Display Size by Value"},
            {32812, "Fit to Monitor"},
            {32802, "Defined Size"},
            {32801, "Save as Default Size"},
            ui::Separator(),
            {32923, "Statistics"},
            {32917, "H-Profile"},
            {32918, "V-Profie"},
            {32919, "Histogram"},
            {32921, "Image Info."},
            ui::Separator(),
            {32810, "Save Region Image"},
            ui::Separator(),
            {32794, "Close"},
        }},
    }};
    return m;
}

const ui::MenuTemplate& QuitSettingMenu() {
    static const ui::MenuTemplate m{140, {
        {0, "Quit Setting  (&Q)", false, {
            {32800, "Undo Last Change"},
            {32799, "Exit Region Change "},
        }},
    }};
    return m;
}

}  // namespace nivora
