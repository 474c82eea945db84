/*
 * Fills the about box from the fixed product texts and reacts to its controls. OnInitDialog sets
 * up the texts and makes one item look like a link; OnCommand and OnKeyFilter handle what the user
 * does afterwards.
 */
#include "dialogs/windows/about_box.h"

#include "dialogs/documentation_link.h"
#include "dialogs/product_info.h"
#include "dialogs/windows/modal_endings.h"
#include "dialogs/windows/product_texts.h"
#include "dialogs/windows/window_placement.h"
#include "platform/services/services.h"
#include "platform/ui/events.h"
#include "resources/about_template.h"

namespace nivora {

using namespace about_ids;

CAboutBox::CAboutBox() : ui::Dialog(AboutTemplate()) {}

void CAboutBox::OnInitDialog() {
    ShowProductPictureAndLine(*this);
    SetItemText(kDescription, kDescriptionLine);
    SetItemText(kBuild, kBuildLine);
    SetItemText(kBlank, "");
    SetItemText(kMaker, kMakerLine);
    SetItemText(kDedication, kDedicationLine);
    CenterOnScreen(*this);
    SetItemFont(kLink, false, true);
    SetItemTextColor(kLink, ui::Rgb{0, 0, 255});
    SetItemCursor(kLink, ui::CursorShape::Hand);
    SetItemText(kLink, kDocumentationLinkText);
}

// Only OK ends the dialog here. The documentation is looked up anew at each click on the link, and
// when no file is found the click does nothing. Other ids are ignored.
void CAboutBox::OnCommand(int id) {
    if (id == ui::kIdOk) {
        EndDialog(ui::kIdOk);
    } else if (id == kLink) {
        // Like any desktop hand-off, a refusal is not reported.
        if (const auto url = DocumentationUrl()) services::OpenUrl(*url);
    }
}

bool CAboutBox::OnKeyFilter(const ui::KeyEvent& key) { return EndOnEnterOrEscape(*this, key); }

}  // namespace nivora
