#pragma once
// The line and region style dialog: colours of the cursor lines, the region border and the
// handle markers, and the border type. Modeless, always on top; every click is saved at once
// and every open viewer redraws with the new style on its next tick. Its open flag is the
// process-wide Signals().regionStyleOpen, set by the opener and cleared when it goes.
//   Signals().regionStyleOpen = 1;
//   auto* d = new CRegionStyle(settings, settingsPath); d->CreateModeless(); d->Show();

#include <string>

#include "settings/option_choices.h"
#include "settings/windows/option_dialog.h"

namespace nivora {

class CRegionStyle : public OptionDialog {
  public:
    CRegionStyle(AppSettings& settings, std::string settingsPath);

  protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void ShowSelection();

    RegionStyleSelection selection_;
};

}  // namespace nivora
