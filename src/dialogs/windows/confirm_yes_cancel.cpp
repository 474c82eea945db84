#include "dialogs/windows/confirm_yes_cancel.h"

#include "resources/confirm_yes_cancel_template.h"

namespace nivora {

CConfirmYesCancel::CConfirmYesCancel(std::string_view suffix, std::string_view middle,
                                     std::string_view top, std::string_view bottom)
    : ThreeLineDialog(ConfirmYesCancelTemplate(), MessageBoxKind::Confirmation, {1081, 1079, 1080},
                      suffix, middle, top, bottom) {}

void CConfirmYesCancel::OnCommand(int id) {
    if (id == ui::kIdOk) {
        result = 1;
        EndDialog(ui::kIdOk);
    } else if (id == kConfirmCancelId) {
        result = 0;
        EndDialog(ui::kIdCancel);
    }
}

}  // namespace nivora
