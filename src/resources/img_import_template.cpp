#include "resources/img_import_template.h"

#include "app/img_import_ids.h"

namespace nivora {
namespace {

ui::MenuItem Item(int id, const char* text) {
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

const ui::DialogTemplate& ImgImportTemplate() {
    using ui::ControlKind;
    static const ui::DialogTemplate t{
        kImgImportTemplateId,
        "Nivora",
        251,
        65,
        {
            {kIdPathBox, ControlKind::Edit, 10, 7, 182, 14, "", ui::kAutoScroll | ui::kDisabled},
            {kIdOpenButton, ControlKind::ColorButton, 198, 7, 46, 14, "...", 0},
            {kIdReloadButton, ControlKind::ColorButton, 10, 28, 46, 14, "RELOAD", 0},
            {kIdDisplaySize, ControlKind::ComboBox, 123, 30, 54, 30, "", ui::kSorted},
            {kIdDisplaySizeLabel, ControlKind::Label, 79, 32, 38, 8, "Display Size", 0},
            {kIdEditButton, ControlKind::ColorButton, 198, 28, 46, 14, "EDIT", 0},
        },
        ui::kTopmost | ui::kMinimizeBox | ui::kAppWindow,
    };
    return t;
}

const ui::MenuTemplate& ImgImportMenu() {
    static const ui::MenuTemplate m{
        kImgImportMenuId,
        {
            Popup("File (&F) ",
                  {
                      Item(kCmdOpen, "Open (&O)"),
                      Item(kCmdCloseAll, "Close All Files (&C)"),
                      ui::Separator(),
                      Popup("Restore Defaults  (&R)",
                            {Item(kCmdRestoreDefaults, "&Execute Initialize (&E)")}),
                      ui::Separator(),
                      Item(kCmdExit, "Exit (&E)"),
                  }),
            Popup("Option (&O)",
                  {
                      Item(kCmdViewerOption, "Viewer Option  (&V)"),
                      Item(kCmdRegionStyle, "Line and Region Style (&S)"),
                      Item(kCmdMainOption, "Main Dialog Option (&M)"),
                  }),
            Popup("Help (&H)", {Item(kCmdAbout, "About Nivora (&A)")}),
        },
    };
    return m;
}

const std::vector<ui::MenuItem>& CopyPathMenu() {
    static const std::vector<ui::MenuItem> items{
        Item(kCmdCopyFullPath, "Copy Full Path to Clipboard")};
    return items;
}

}  // namespace nivora
