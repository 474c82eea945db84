/*
 * Carries what the option dialogs share over their life: a derived dialog starts the timer in
 * OnInitDialog, each tick passes on this dialog's hide request, and closing or destruction clears
 * the opener's flag.
 */
#include "settings/windows/option_dialog.h"

#include "dialogs/windows/follow_hide_request.h"
#include "slots/slot_signals.h"

namespace nivora {

namespace {
constexpr int kPollTimer = 1;
constexpr int kPollMilliseconds = 100;
}  // namespace

// The flag is held by reference and is not raised here, so it must outlive the dialog.
OptionDialog::OptionDialog(const ui::DialogTemplate& tmpl, AppSettings& settings,
                           std::string settingsPath, std::uint8_t& openFlag, int hideRequestIndex)
    : ui::Dialog(tmpl),
      settings_(settings),
      settingsPath_(std::move(settingsPath)),
      openFlag_(openFlag),
      hideRequestIndex_(hideRequestIndex) {}

void OptionDialog::StartPolling() { SetTimer(kPollTimer, kPollMilliseconds); }

void OptionDialog::OnTimer(int id) {
    if (id != kPollTimer) return;
    FollowHideRequest(*this, hide_, Signals().hideRequests[hideRequestIndex_]);
}

void OptionDialog::OnClose() {
    openFlag_ = 0;
    DestroyWindow();
}

// Also when destroyed any other way, so the menu can open the dialog again.
void OptionDialog::OnDestroy() { openFlag_ = 0; }

}  // namespace nivora
