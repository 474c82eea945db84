#pragma once
// A notice that closes itself once its display time has passed; the user may close it
// earlier with its close button.

#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"

namespace nivora {

enum class OneshotPlacement : std::int32_t { AsOpened = 0, Centred = 1 };

class COneshotMsgPos : public ui::Dialog {
  public:
    COneshotMsgPos();

    std::string text;
    std::int32_t displayTime = 1500;  // milliseconds
    OneshotPlacement placement = OneshotPlacement::Centred;

  protected:
    void OnInitDialog() override;
    void OnTimer(int id) override;
};

}  // namespace nivora
