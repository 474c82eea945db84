#include "resources/display_template.h"

#include <vector>

namespace nivora {

const ui::DialogTemplate& DisplayTemplate() {
    // The viewer sizes its client area to the displayed image at its first re-layout; the
    // template size only matters until then.
    static const ui::DialogTemplate t{193,
                                      "Imported Image View",
                                      320,
                                      200,
                                      {
                                          {1301, ui::ControlKind::Surface, 0, 0, 320, 200, "", 0},
                                      },
                                      ui::kMinimizeBox};
    return t;
}

const ui::MenuTemplate& DisplayContextMenu() {
    static const ui::MenuTemplate m{
        195,
        {
            ui::Popup("Display",
                      {
                          ui::Command(32806, "   5%"),
                          ui::Command(32782, "  10%"),
                          ui::Command(32783, "  20%"),
                          ui::Command(32784, "  30%"),
                          ui::Command(32785, "  40%"),
                          ui::Command(32786, "  50%"),
                          ui::Command(32787, "  60%"),
                          ui::Command(32788, "  70%"),
                          ui::Command(32789, "  80%"),
                          ui::Command(32790, "  90%"),
                          ui::Command(32791, " 100%"),
                          ui::Command(32792, " 150%"),
                          ui::Command(32793, " 200%"),
                          ui::Command(32795, " 500%"),
                          ui::Command(32796, "1000% "),
                          ui::Separator(),
                          ui::Command(32805, "Set Display Size by Value"),
                          ui::Command(32812, "Fit to Monitor"),
                          ui::Command(32802, "Defined Size"),
                          ui::Command(32801, "Save as Default Size"),
                          ui::Separator(),
                          ui::Command(32923, "Statistics"),
                          ui::Command(32917, "H-Profile"),
                          ui::Command(32918, "V-Profie"),
                          ui::Command(32919, "Histogram"),
                          ui::Command(32921, "Image Info."),
                          ui::Separator(),
                          ui::Command(32810, "Save Region Image"),
                          ui::Separator(),
                          ui::Command(32794, "Close"),
                      }),
        }};
    return m;
}

const ui::MenuTemplate& QuitSettingMenu() {
    static const ui::MenuTemplate m{140,
                                    {
                                        ui::Popup("Quit Setting  (&Q)",
                                                  {
                                                      ui::Command(32800, "Undo Last Change"),
                                                      ui::Command(32799, "Exit Region Change "),
                                                  }),
                                    }};
    return m;
}

}  // namespace nivora
