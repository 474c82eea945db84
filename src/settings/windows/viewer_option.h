#pragma once
// The viewer option dialog: caption style, level cursor, histogram binning and valid bits of
// 16-bit data. Modeless, always on top; every click is saved at once.
//   auto* d = new CViewerOption(settings, viewerOptionOpen, settingsPath);
//   d->CreateModeless(); d->Show();

#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"
#include "settings/app_settings.h"
#include "settings/option_choices.h"

namespace nivora {

class CViewerOption : public ui::Dialog {
public:
    // `openFlag` is the opener's flag for this dialog; it is cleared when the dialog goes.
    CViewerOption(AppSettings& settings, std::uint8_t& openFlag, std::string settingsPath);

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnTimer(int id) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void ShowSelection();

    AppSettings& settings_;
    std::uint8_t& openFlag_;
    std::string settingsPath_;
    ViewerOptionSelection selection_;
    HideRequestFollower hide_;
};

}  // namespace nivora
