#pragma once
// The about box: product picture and texts, and a link to the program's documentation.
// Closed by OK, Enter, Esc or the close button; clicking the link leaves it open.
//   CAboutBox about; about.RunModal(this);

#include "platform/ui/dialog.h"

namespace nivora {

class CAboutBox : public ui::Dialog {
  public:
    CAboutBox();

  protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;
};

}  // namespace nivora
