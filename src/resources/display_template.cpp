/*
 * Holds the viewer window's template and its two menus as constant data, each built on the first
 * call and shared by all later callers. The window is a single surface that fills the template, so
 * everything else the user can do here is reached through the menus. Commands are told apart by id
 * alone, and the texts serve only for display.
 */
#include "resources/display_template.h"

#include <vector>

namespace nivora {

using namespace display_ids;

const ui::DialogTemplate& DisplayTemplate() {
    // The viewer sizes its client area to the displayed image at its first re-layout; the
    // template size only matters until then.
    static const ui::DialogTemplate t{
        kTemplate,
        "Imported Image View",
        320,
        200,
        {
            {kCanvas, ui::ControlKind::Surface, 0, 0, 320, 200, "", 0},
        },
        ui::kMinimizeBox};
    return t;
}

// The one top-level item is a wrapper: its submenu is the list to show, and the wrapper's own id
// is 0 like that of every popup. Page, freeze and camera window commands are absent because they
// apply only to some viewers. As the shared menu is constant, such items have to be added to a
// copy.
const ui::MenuTemplate& DisplayContextMenu() {
    // The size ids do not follow the percentages: 5% is 32806 while 10% is 32782, and 32794
    // between 200% and 500% is Close. A handler must therefore map each id to its size and not
    // calculate it. No item starts checked or greyed, so the marks for contrast, saturation and
    // the colour table have to be set from the viewer's state.
    static const ui::MenuTemplate m{
        kContextMenu,
        {
            ui::Popup("Display",
                      {
                          ui::Command(kCmdSize5, "   5%"),
                          ui::Command(kCmdSize10, "  10%"),
                          ui::Command(kCmdSize20, "  20%"),
                          ui::Command(kCmdSize30, "  30%"),
                          ui::Command(kCmdSize40, "  40%"),
                          ui::Command(kCmdSize50, "  50%"),
                          ui::Command(kCmdSize60, "  60%"),
                          ui::Command(kCmdSize70, "  70%"),
                          ui::Command(kCmdSize80, "  80%"),
                          ui::Command(kCmdSize90, "  90%"),
                          ui::Command(kCmdSize100, " 100%"),
                          ui::Command(kCmdSize150, " 150%"),
                          ui::Command(kCmdSize200, " 200%"),
                          ui::Command(kCmdSize500, " 500%"),
                          ui::Command(kCmdSize1000, "1000% "),
                          ui::Separator(),
                          ui::Command(kCmdSizeByValue, "Set Display Size by Value"),
                          ui::Command(kCmdFitToMonitor, "Fit to Monitor"),
                          ui::Command(kCmdDefinedSize, "Defined Size"),
                          ui::Command(kCmdSaveAsDefaultSize, "Save as Default Size"),
                          ui::Separator(),
                          ui::Command(kCmdStatistics, "Statistics"),
                          ui::Command(kCmdHProfile, "H-Profile"),
                          ui::Command(kCmdVProfile, "V-Profie"),
                          ui::Command(kCmdHistogram, "Histogram"),
                          ui::Command(kCmdImageInfo, "Image Info."),
                          ui::Separator(),
                          ui::Command(kCmdSaveRegionImage, "Save Region Image"),
                          ui::Separator(),
                          ui::Command(kCmdClose, "Close"),
                          ui::Separator(),
                          ui::Command(kCmdContrast, "Stretch Contrast (Min to Max)"),
                          ui::Separator(),
                          ui::Command(kCmdShowSaturation, "Show Saturation"),
                          ui::Popup("Pseudo-colour",
                                    {
                                        ui::Command(kCmdPseudoGrey, "Grey"),
                                        ui::Command(kCmdPseudoInferno, "Inferno"),
                                        ui::Command(kCmdPseudoViridis, "Viridis"),
                                        ui::Command(kCmdPseudoHiLo, "HiLo"),
                                    }),
                          ui::Command(kCmdPixelLoupe, "Pixel Loupe"),
                      }),
        }};
    return m;
}

// Built like the context menu, with one popup around the two commands. Their ids are unique only
// within the viewer: 32799 is Exit Region Change here but About in the main window's menu, so a
// command must be handled by the window that showed the menu.
const ui::MenuTemplate& QuitSettingMenu() {
    static const ui::MenuTemplate m{
        kQuitSettingMenu,
        {
            ui::Popup("Quit Setting  (&Q)",
                      {
                          ui::Command(kCmdUndoLastChange, "Undo Last Change"),
                          ui::Command(kCmdExitRegionChange, "Exit Region Change "),
                      }),
        }};
    return m;
}

}  // namespace nivora
