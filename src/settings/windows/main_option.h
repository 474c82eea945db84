#pragma once
// The main dialog option dialog: where the main control window opens at the next start.
// Modeless, not topmost; a click writes MAIN_POS at once. It raises its own process-wide
// open flag (Signals().mainOptionOpen) when it opens and clears it when it goes.
//   auto* d = new CMainOption(settings, settingsPath); d->CreateModeless(); d->Show();

#include <string>

#include "settings/option_choices.h"
#include "settings/windows/option_dialog.h"

namespace nivora {

class CMainOption : public OptionDialog {
  public:
    CMainOption(AppSettings& settings, std::string settingsPath);

  protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void ShowSelection();

    int selected_ = main_option_ids::kStartTopLeft;
};

}  // namespace nivora
