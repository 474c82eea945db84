#pragma once
// The "please wait" window shown while a large image is converted. It has no close box:
// only its owner ends it.
//
//   CPleaseWait* wait = CPleaseWait::Open();   // shown and painted
//   ... convert ...
//   wait->DestroyWindow();                      // closes it and deletes the object

#include "platform/ui/dialog.h"

namespace nivora {

class CPleaseWait : public ui::Dialog {
  public:
    CPleaseWait();
    static CPleaseWait* Open();

  protected:
    void OnInitDialog() override;
    // The window manager may still offer to close it; the owner holds a pointer to it, so
    // it stays until the owner destroys it.
    void OnClose() override {}
};

}  // namespace nivora
