#pragma once
// The viewer option dialog: caption style, level cursor, histogram binning and valid bits of
// 16-bit data, and after them whether those valid bits are the low bits. Modeless, always on top; every click is saved at once.
//   auto* d = new CViewerOption(settings, viewerOptionOpen, settingsPath);
//   d->CreateModeless(); d->Show();

#include <cstdint>
#include <string>

#include "settings/option_choices.h"
#include "settings/windows/option_dialog.h"

namespace nivora {

class CViewerOption : public OptionDialog {
  public:
    // `openFlag` is the opener's flag for this dialog; it is cleared when the dialog goes.
    CViewerOption(AppSettings& settings, std::uint8_t& openFlag, std::string settingsPath);

  protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void ShowSelection();

    ViewerOptionSelection selection_;
};

}  // namespace nivora
