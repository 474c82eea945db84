#pragma once
// The splash page: product picture and texts for two seconds, then it closes itself.
//   CSplashPage splash; splash.RunModal();

#include "platform/ui/dialog.h"

namespace nivora {

class CSplashPage : public ui::Dialog {
  public:
    CSplashPage();

  protected:
    void OnInitDialog() override;
    void OnTimer(int id) override;
};

}  // namespace nivora
