#pragma once
// The dialog that reports a value out of range. The caller fills the fields, checks, and
// opens the dialog only when the check fails:
//
//   CNV_Error err;
//   err.mode = 1; err.checkKind = kCheckBetween; err.itemName = "Display Size Ratio";
//   err.input = text; err.minimum = 1; err.maximum = 10000;
//   if (!CheckValueRange(err)) err.RunModal(this);
//
// Enter and OK close it; so do Esc and the close button.

#include "dialogs/value_range.h"
#include "platform/ui/dialog.h"

namespace nivora {

class CNV_Error : public ui::Dialog, public ValueRangeData {
  public:
    CNV_Error();

  protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;
};

}  // namespace nivora
