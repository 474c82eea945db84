#include "settings/windows/main_option.h"

#include "app/slot_signals.h"
#include "dialogs/dialog_titles.h"
#include "resources/main_option_template.h"

namespace nivora {

namespace {
constexpr int kPollTimer = 1;
constexpr int kPositionButtons[] = {kIdStartTopLeft, kIdStartTopRight, kIdStartLast};
}  // namespace

CMainOption::CMainOption(AppSettings& settings, std::string settingsPath)
    : ui::Dialog(MainOptionTemplate()), settings_(settings), settingsPath_(std::move(settingsPath)) {}

void CMainOption::OnInitDialog() {
    Signals().mainOptionOpen = 1;
    SetTitle(std::string(kProductName) + " - Main Dialog Option ");
    selected_ = SelectMainOptionButton(settings_);
    ShowSelection();
    SetTimer(kPollTimer, 100);
}

void CMainOption::ShowSelection() {
    for (int id : kPositionButtons) CheckItem(id, id == selected_);
}

void CMainOption::OnCommand(int id) {
    // A failed write is not reported: the position is only a preference for the next start.
    if (ClickMainOption(id, settingsPath_, settings_, selected_).handled) ShowSelection();
}

void CMainOption::OnTimer(int id) {
    if (id != kPollTimer) return;
    if (const auto hide = hide_.Poll(Signals().hideRequests[kHideMainOption])) {
        if (*hide) Hide();
        else Show();
    }
}

void CMainOption::OnClose() {
    Signals().mainOptionOpen = 0;
    DestroyWindow();
}

// Also when destroyed any other way, so the menu can open the dialog again.
void CMainOption::OnDestroy() { Signals().mainOptionOpen = 0; }

}  // namespace nivora
