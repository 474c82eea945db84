#pragma once
// The error box: the warning picture, three centred lines and OK.

#include "dialogs/windows/three_line_dialog.h"

namespace nivora {

class CConfirmErr : public ThreeLineDialog {
  public:
    CConfirmErr(std::string_view suffix, std::string_view middle, std::string_view top,
                std::string_view bottom);

  protected:
    std::string Title() const override;  // with three trailing blanks
    void OnInitDialog() override;
};

}  // namespace nivora
