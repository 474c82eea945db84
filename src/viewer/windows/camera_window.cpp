/*
 * Shows a live camera's settings in a modeless window and sends changes back to it. Each open
 * window is registered from OnInitDialog to OnDestroy, which lets Open find and raise an existing
 * one instead of making a second. Every change goes through CameraControls, and its answer goes to
 * Report, which shows a nonempty message and then reads all settings again. A timer closes the
 * window after the live view has been stopped.
 */
#include "viewer/windows/camera_window.h"

#include <cstdlib>
#include <set>

#include "platform/services/services.h"
#include "resources/camera_template.h"

namespace nivora {

using namespace camera_ids;

namespace {

// The open camera windows, so a viewer finds the one of its source without holding a
// pointer that would dangle when either goes first.
std::set<CCameraWindow*>& OpenWindows() {
    static std::set<CCameraWindow*> windows;
    return windows;
}

}  // namespace

CCameraWindow* CCameraWindow::Open(std::shared_ptr<LiveView> live) {
    if (CCameraWindow* open = Of(*live)) {
        open->BringToForeground();
        return open;
    }
    // Controls are an optional side of a source, found by the cast. The pointer is to the source
    // itself, so it stays valid when live is moved below, and the window's shared live_ keeps that
    // source alive for controls_.
    auto* controls = dynamic_cast<CameraControls*>(&live->Source());
    if (controls == nullptr) return nullptr;
    auto* window = new CCameraWindow(std::move(live), *controls);
    if (!window->CreateModeless()) {
        delete window;
        return nullptr;
    }
    window->Show();
    return window;
}

CCameraWindow* CCameraWindow::Of(const LiveView& live) {
    // Matched by the address of the LiveView, so two views are distinct even if their sources have
    // the same name.
    for (CCameraWindow* w : OpenWindows())
        if (w->live_.get() == &live) return w;
    return nullptr;
}

CCameraWindow::CCameraWindow(std::shared_ptr<LiveView> live, CameraControls& controls)
    : ui::Dialog(CameraSettingsTemplate()), live_(std::move(live)), controls_(controls) {}

void CCameraWindow::OnInitDialog() {
    OpenWindows().insert(this);
    SetTitle("Camera - " + live_->Name());
    Refresh();
    SetTimer(kTimerId, kTickMilliseconds);
}

void CCameraWindow::OnTimer(int id) {
    if (id == kTimerId && live_->Stopped()) DestroyWindow();
}

void CCameraWindow::Refresh() {
    const CameraSettings now = controls_.ReadSettings();
    // The row's control ids are consecutive from each base, in the order of CameraSetting; the
    // index i links all three columns, and OnCommand and OnKeyFilter undo the same sum.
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
    // Stays -1 when the current format is not in the camera's list; its name is then put in as
    // text, so the window still shows what is in use.
    int chosen = -1;
    for (const std::string& f : now.pixelFormats) {
        const int at = ComboAddString(kFormatList, f);
        if (f == now.pixelFormat) chosen = at;
    }
    ComboSetCurSel(kFormatList, chosen);
    if (chosen < 0) SetItemText(kFormatList, now.pixelFormat);
}

void CCameraWindow::Report(const std::string& message) {
    if (live_->Stopped()) return;  // the viewer has closed: nothing to ask the camera
    if (!message.empty()) services::MessageBox(message, "Camera", services::MessageIcon::Exclamation);
    // Refreshes after success and refusal alike, so the fields show what the camera holds and not
    // what was typed.
    Refresh();
}

void CCameraWindow::SetFromField(CameraSetting setting) {
    const std::string text = GetItemText(kSettingValue + static_cast<int>(setting));
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text has to be a number: "12x" leaves end at the "x". Empty text needs its own
    // test, since strtod would give 0 with end already at the terminator.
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
        // Enter is consumed whatever has the focus, but only a value field sends its setting.
        return true;
    }
    return key.key == ui::key::kEscape;
}

void CCameraWindow::OnClose() { DestroyWindow(); }

// Takes the pointer out of the registry, so that Of cannot return a window that is gone.
void CCameraWindow::OnDestroy() { OpenWindows().erase(this); }

}  // namespace nivora
