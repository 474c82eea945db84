#pragma once
// The main dialog option dialog: where the main control window opens at the next start.
// Modeless, not topmost; a click writes MAIN_POS at once. It raises its own process-wide
// open flag (Signals().mainOptionOpen) when it opens and clears it when it goes.
//   auto* d = new CMainOption(settings, settingsPath); d->CreateModeless(); d->Show();

#include <string>

#include "platform/ui/dialog.h"
#include "settings/app_settings.h"
#include "settings/option_choices.h"

namespace nivora {

class CMainOption : public ui::Dialog {
public:
    CMainOption(AppSettings& settings, std::string settingsPath);

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnTimer(int id) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void ShowSelection();

    AppSettings& settings_;
    std::string settingsPath_;
    int selected_ = kIdStartTopLeft;
    HideRequestFollower hide_;
};

}  // namespace nivora
