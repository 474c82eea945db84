#include "viewer/windows/camera_window.h"

#include <cstdlib>

#include "platform/services/services.h"
#include "resources/camera_template.h"

namespace nivora {

using namespace camera_ids;

CCameraWindow* CCameraWindow::Open(CameraControls& controls, const std::string& cameraName,
                                   CCameraWindow** self) {
    auto* window = new CCameraWindow(controls, "Camera - " + cameraName, self);
    if (!window->CreateModeless()) {
        delete window;
        return nullptr;
    }
    *self = window;
    window->Show();
    return window;
}

CCameraWindow::CCameraWindow(CameraControls& controls, std::string title, CCameraWindow** self)
    : ui::Dialog(CameraSettingsTemplate()), controls_(controls), title_(std::move(title)),
      self_(self) {}

void CCameraWindow::OnInitDialog() {
    SetTitle(title_);
    Refresh();
}

void CCameraWindow::Refresh() {
    const CameraSettings now = controls_.ReadSettings();
    for (int i = 0; i < kCameraSettingCount; ++i) {
        const auto s = static_cast<CameraSetting>(i);
        const SettingRange& r = now.Of(s);
        SetItemText(kSettingValue + i, r.available ? ValueText(s, r.value) : "");
        SetItemText(kSettingRange + i, r.available ? RangeText(s, r) : "not available");
        EnableItem(kSettingValue + i, r.available);
        EnableItem(kSettingSet + i, r.available);
    }
    CheckItem(kAutoExposure, now.autoExposure);
    EnableItem(kAutoExposure, now.autoExposureAvailable);
    ComboResetContent(kFormatList);
    int chosen = -1;
    for (const std::string& f : now.pixelFormats) {
        const int at = ComboAddString(kFormatList, f);
        if (f == now.pixelFormat) chosen = at;
    }
    ComboSetCurSel(kFormatList, chosen);
    if (chosen < 0) SetItemText(kFormatList, now.pixelFormat);
}

void CCameraWindow::Report(const std::string& message) {
    if (!message.empty()) services::MessageBox(message, "Camera", services::MessageIcon::Exclamation);
    Refresh();
}

void CCameraWindow::SetFromField(CameraSetting setting) {
    const std::string text = GetItemText(kSettingValue + static_cast<int>(setting));
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end == nullptr || *end != '\0') {
        Report(std::string(SettingLabel(setting)) + ": \"" + text + "\" is not a number.");
        return;
    }
    Report(controls_.Set(setting, value));
}

void CCameraWindow::OnCommand(int id) {
    if (id >= kSettingSet && id < kSettingSet + kCameraSettingCount) {
        SetFromField(static_cast<CameraSetting>(id - kSettingSet));
    } else if (id == kAutoExposure) {
        Report(controls_.SetAutoExposure(IsItemChecked(kAutoExposure)));
    } else if (id == kFormatSet) {
        Report(controls_.SetPixelFormat(GetItemText(kFormatList)));
    } else if (id == kSettingsRefresh) {
        Refresh();
    }
}

bool CCameraWindow::OnKeyFilter(const ui::KeyEvent& key) {
    if (key.key == ui::key::kEnter) {
        if (key.focusId >= kSettingValue && key.focusId < kSettingValue + kCameraSettingCount)
            SetFromField(static_cast<CameraSetting>(key.focusId - kSettingValue));
        return true;
    }
    return key.key == ui::key::kEscape;
}

void CCameraWindow::OnClose() { DestroyWindow(); }

void CCameraWindow::OnDestroy() {
    if (self_ && *self_ == this) *self_ = nullptr;
}

}  // namespace nivora
