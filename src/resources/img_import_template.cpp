/*
 * Describes the main control window, its menu bar and the path box's context menu as constant
 * data. Each function builds its object once and returns a reference to it on every call. The
 * window's controls and the menu commands carry the ids by which the window code recognises them.
 */
#include "resources/img_import_template.h"

namespace nivora {

using namespace img_import_ids;

const ui::DialogTemplate& ImgImportTemplate() {
    using ui::ControlKind;
    // Two rows share the right-hand column: the "..." and EDIT buttons both start at 198 and end
    // at 244, which leaves 7 of the 251 width as margin. The path box starts empty and disabled,
    // so its text has to come from the program.
    static const ui::DialogTemplate t{
        kTemplate,
        "Nivora",
        251,
        65,
        {
            {kPathBox, ControlKind::Edit, 10, 7, 182, 14, "", ui::kAutoScroll | ui::kDisabled},
            {kOpenButton, ControlKind::ColorButton, 198, 7, 46, 14, "...", 0},
            {kReloadButton, ControlKind::ColorButton, 10, 28, 46, 14, "RELOAD", 0},
            {kDisplaySize, ControlKind::ComboBox, 123, 30, 54, 30, "", ui::kSorted},
            {kDisplaySizeLabel, ControlKind::Label, 79, 32, 38, 8, "Display Size", 0},
            {kEditButton, ControlKind::ColorButton, 198, 28, 46, 14, "EDIT", 0},
        },
        ui::kTopmost | ui::kMinimizeBox | ui::kAppWindow,
    };
    return t;
}

// The top-level items are popups, as a menu bar requires. Restore Defaults is a popup around one
// command, so resetting takes a second, deliberate choice.
const ui::MenuTemplate& ImgImportMenu() {
    static const ui::MenuTemplate m{
        kMenu,
        {
            ui::Popup("File (&F) ",
                      {
                          ui::Command(kCmdOpen, "Open (&O)"),
                          ui::Command(kCmdCloseAll, "Close All Files (&C)"),
                          ui::Separator(),
                          ui::Popup("Restore Defaults  (&R)",
                                    {ui::Command(kCmdRestoreDefaults, "&Execute Initialize (&E)")}),
                          ui::Separator(),
                          ui::Command(kCmdExit, "Exit (&E)"),
                          ui::Command(kCmdImportRaw, "Import Raw..."),
                          ui::Command(kCmdOpenCamera, "Open Camera..."),
                      }),
            ui::Popup("Option (&O)",
                      {
                          ui::Command(kCmdViewerOption, "Viewer Option  (&V)"),
                          ui::Command(kCmdRegionStyle, "Line and Region Style (&S)"),
                          ui::Command(kCmdMainOption, "Main Dialog Option (&M)"),
                      }),
            ui::Popup("Help (&H)", {ui::Command(kCmdAbout, "About Nivora (&A)")}),
        },
    };
    return m;
}

// A bare item list, not a MenuTemplate, because a context menu is shown from its items and this
// one has no menu number.
const std::vector<ui::MenuItem>& CopyPathMenu() {
    static const std::vector<ui::MenuItem> items{
        ui::Command(kCmdCopyFullPath, "Copy Full Path to Clipboard")};
    return items;
}

}  // namespace nivora
