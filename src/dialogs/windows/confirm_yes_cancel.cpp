/*
 * Sets up the confirmation box on the shared three-line base and records the answer in result: 1
 * for OK, 0 for cancel.
 */
#include "dialogs/windows/confirm_yes_cancel.h"

#include "resources/confirm_yes_cancel_template.h"

namespace nivora {

CConfirmYesCancel::CConfirmYesCancel(std::string_view suffix, std::string_view middle,
                                     std::string_view top, std::string_view bottom)
    : ThreeLineDialog(ConfirmYesCancelTemplate(), MessageBoxKind::Confirmation,
                      {confirm_yes_cancel_ids::kTop, confirm_yes_cancel_ids::kMiddle,
                       confirm_yes_cancel_ids::kBottom},
                      suffix, middle, top, bottom) {}

// The result is stored before the dialog is ended. The cancel button has its own id, which is
// turned into kIdCancel here.
void CConfirmYesCancel::OnCommand(int id) {
    if (id == ui::kIdOk) {
        result = 1;
        EndDialog(ui::kIdOk);
    } else if (id == confirm_yes_cancel_ids::kCancel) {
        result = 0;
        EndDialog(ui::kIdCancel);
    }
}

}  // namespace nivora
