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

CAboutBox::CAboutBox() : ui::Dialog(AboutTemplate()) {}

void CAboutBox::OnInitDialog() {
    ShowProductPictureAndLine(*this);
    SetItemText(1166, kDescriptionLine);
    SetItemText(1169, kBuildLine);
    SetItemText(1167, "");
    SetItemText(1168, kMakerLine);
    SetItemText(1145, kDedicationLine);
    CenterOnScreen(*this);
    SetItemFont(kAboutLinkId, false, true);
    SetItemTextColor(kAboutLinkId, ui::Rgb{0, 0, 255});
    SetItemCursor(kAboutLinkId, ui::CursorShape::Hand);
    SetItemText(kAboutLinkId, kDocumentationLinkText);
}

void CAboutBox::OnCommand(int id) {
    if (id == ui::kIdOk) {
        EndDialog(ui::kIdOk);
    } else if (id == kAboutLinkId) {
        // Like any desktop hand-off, a refusal is not reported.
        if (const auto url = DocumentationUrl()) services::OpenUrl(*url);
    }
}

bool CAboutBox::OnKeyFilter(const ui::KeyEvent& key) { return EndOnEnterOrEscape(*this, key); }

}  // namespace nivora
