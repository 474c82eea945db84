#pragma once
// The confirmation box: three centred lines, CANCEL left of OK. `result` is 1 only after OK.

#include "dialogs/windows/three_line_dialog.h"

namespace nivora {

class CConfirmYesCancel : public ThreeLineDialog {
  public:
    CConfirmYesCancel(std::string_view suffix, std::string_view middle, std::string_view top,
                      std::string_view bottom);

    std::uint8_t result = 0;

  protected:
    void OnCommand(int id) override;
};

}  // namespace nivora
