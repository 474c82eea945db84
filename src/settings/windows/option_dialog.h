#pragma once
// What the three option dialogs have in common: they are modeless, work on the program's
// settings and their file, hide while the main window is minimized (polled on their own
// 100 ms timer) and clear their open flag however they go, so the menu can open them again.

#include <cstdint>
#include <string>

#include "dialogs/hide_request_follower.h"
#include "platform/ui/dialog.h"
#include "settings/app_settings.h"

namespace nivora {

class OptionDialog : public ui::Dialog {
  protected:
    // `openFlag` is cleared when the dialog goes; `hideRequestIndex` is its entry of
    // hideRequests.
    OptionDialog(const ui::DialogTemplate& tmpl, AppSettings& settings, std::string settingsPath,
                 std::uint8_t& openFlag, int hideRequestIndex);

    // Starts the timer that follows the hide requests (from OnInitDialog).
    void StartPolling();

    void OnTimer(int id) override;
    void OnClose() override;
    void OnDestroy() override;

    AppSettings& settings_;
    const std::string settingsPath_;
    std::uint8_t& openFlag_;

  private:
    const int hideRequestIndex_;
    HideRequestFollower hide_;
};

}  // namespace nivora
