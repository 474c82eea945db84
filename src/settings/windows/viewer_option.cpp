#include "settings/windows/viewer_option.h"

#include "app/slot_signals.h"
#include "dialogs/dialog_titles.h"
#include "platform/services/services.h"
#include "resources/viewer_option_template.h"

namespace nivora {

namespace {
constexpr int kPollTimer = 1;
}

CViewerOption::CViewerOption(AppSettings& settings, std::uint8_t& openFlag, std::string settingsPath)
    : ui::Dialog(ViewerOptionTemplate()),
      settings_(settings),
      openFlag_(openFlag),
      settingsPath_(std::move(settingsPath)) {}

void CViewerOption::OnInitDialog() {
    SetTopmost(true);
    SetTitle(std::string(kProductName) + " - Viewer Option");
    selection_ = SelectViewerOptionButtons(settings_);
    ShowSelection();
    UpdateNow();
    SetTimer(kPollTimer, 100);
}

void CViewerOption::ShowSelection() {
    for (int id : ViewerOptionButtonIds()) CheckItem(id, IsSelected(selection_, id));
}

void CViewerOption::OnCommand(int id) {
    const OptionClickResult r = ClickViewerOption(id, settingsPath_, settings_, selection_);
    if (!r.handled) return;
    ShowSelection();
    if (!r.message.empty()) services::MessageBox(r.message, kProductName);
}

void CViewerOption::OnTimer(int id) {
    if (id != kPollTimer) return;
    if (const auto hide = hide_.Poll(Signals().hideRequests[kHideViewerOption])) {
        if (*hide) Hide();
        else Show();
    }
}

void CViewerOption::OnClose() {
    openFlag_ = 0;
    DestroyWindow();
}

void CViewerOption::OnDestroy() { openFlag_ = 0; }

}  // namespace nivora
