/*
 * Lists the cameras, shows the details of the selected one and ends with its id. The list's
 * selection is used directly as an index into cameras_, so the rows and the vector must keep the
 * same order; Fill replaces both together, at the start and on each refresh.
 */
#include "app/windows/camera_chooser.h"

#include "resources/camera_template.h"

namespace nivora {

using namespace camera_ids;

std::string CameraListText(const CameraInfo& camera) {
    return CameraTitle(camera) + "  [" + camera.id + "]";
}

CCameraChooser::CCameraChooser() : ui::Dialog(CameraChooserTemplate()) {}

void CCameraChooser::OnInitDialog() { Fill(); }

void CCameraChooser::Fill() {
    cameras_ = ListCameras();
    ComboResetContent(kChooserList);
    for (const CameraInfo& c : cameras_) ComboAddString(kChooserList, CameraListText(c));
    // -1 stands for no selection, which ShowDetails then turns into a disabled Open button.
    ComboSetCurSel(kChooserList, cameras_.empty() ? -1 : 0);
    ShowDetails();
}

void CCameraChooser::ShowDetails() {
    const int at = ComboGetCurSel(kChooserList);
    // Set before the early returns, so that the button is right for an empty list too.
    EnableItem(kChooserOpen, at >= 0);
    if (cameras_.empty()) {
        SetItemText(kChooserDetails, "No camera was found.");
        return;
    }
    if (at < 0 || at >= static_cast<int>(cameras_.size())) {
        SetItemText(kChooserDetails, "");
        return;
    }
    const CameraInfo& c = cameras_[std::size_t(at)];
    SetItemText(kChooserDetails, "Vendor: " + c.vendor + "   Model: " + c.model + "   Serial: " +
                                     c.serial + "   Interface: " + c.interfaceName);
}

void CCameraChooser::OpenChosen() {
    const int at = ComboGetCurSel(kChooserList);
    // Needed although the button may be disabled: Enter also comes here, and without a selection
    // the dialog just stays open.
    if (at < 0 || at >= static_cast<int>(cameras_.size())) return;
    // Stored only on this path, so a cancelled dialog leaves chosen_ empty.
    chosen_ = cameras_[std::size_t(at)].id;
    EndDialog(ui::kIdOk);
}

void CCameraChooser::OnCommand(int id) {
    switch (id) {
        case kChooserRefresh: Fill(); break;
        case kChooserOpen: OpenChosen(); break;
        case kChooserCancel: EndDialog(ui::kIdCancel); break;
        default: break;
    }
}

void CCameraChooser::OnSelChange(int id) {
    if (id == kChooserList) ShowDetails();
}

bool CCameraChooser::OnKeyFilter(const ui::KeyEvent& key) {
    if (key.key == ui::key::kEnter) {
        OpenChosen();
        return true;
    }
    return false;
}

}  // namespace nivora
