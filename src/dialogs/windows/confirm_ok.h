#pragma once
// The information box: three centred lines and OK. Opened directly by its callers, e.g.
//   CConfirmOK box(": Information", "", "top line", "bottom line"); box.RunModal(this);

#include "dialogs/windows/three_line_dialog.h"

namespace nivora {

class CConfirmOK : public ThreeLineDialog {
  public:
    CConfirmOK(std::string_view suffix, std::string_view middle, std::string_view top,
               std::string_view bottom);
};

}  // namespace nivora
