#include "dialogs/windows/confirm_ok.h"

#include "resources/confirm_ok_template.h"

namespace nivora {

CConfirmOK::CConfirmOK(std::string_view suffix, std::string_view middle, std::string_view top,
                       std::string_view bottom)
    : ThreeLineDialog(ConfirmOkTemplate(), MessageBoxKind::Information, {1051, 1053, 1052}, suffix,
                      middle, top, bottom) {}

}  // namespace nivora
