/*
 * Shows a value-range report: on opening it builds the title and three lines from the fields the
 * caller filled, then copies the lines into the dialog's items.
 */
#include "dialogs/windows/nv_error.h"

#include "dialogs/windows/modal_endings.h"
#include "resources/nv_error_template.h"

namespace nivora {

CNV_Error::CNV_Error() : ui::Dialog(NvErrorTemplate()) {}

void CNV_Error::OnInitDialog() {
    SetTitle(ValueRangeTitle(mode));
    // Has to come before the SetItemText calls, which show the lines built here.
    BuildValueRangeLines(*this);
    SetItemText(nv_error_ids::kErrorLine, errorLine);
    SetItemText(nv_error_ids::kItemLine, itemLine);
    SetItemText(nv_error_ids::kRangeLine, rangeLine);
}

void CNV_Error::OnCommand(int id) {
    if (id == ui::kIdOk) EndDialog(ui::kIdOk);
}

bool CNV_Error::OnKeyFilter(const ui::KeyEvent& key) { return EndOnEnterOrEscape(*this, key); }

}  // namespace nivora
