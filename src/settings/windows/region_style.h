#pragma once
// The line and region style dialog: colours of the cursor lines, the region border and the
// handle markers, and the border type. Modeless, always on top; every click is saved at once
// and every open viewer redraws with the new style on its next tick. Its open flag is the
// process-wide Signals().regionStyleOpen, set by the opener and cleared when it goes.
//   Signals().regionStyleOpen = 1;
//   auto* d = new CRegionStyle(settings, settingsPath); d->CreateModeless(); d->Show();

#include <string>

#include "platform/ui/dialog.h"
#include "settings/app_settings.h"
#include "settings/option_choices.h"

namespace nivora {

class CRegionStyle : public ui::Dialog {
public:
    CRegionStyle(AppSettings& settings, std::string settingsPath);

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
    RegionStyleSelection selection_;
    HideRequestFollower hide_;
};

}  // namespace nivora
