/*
 * Passes the information box's template, kind and control ids to the shared base class; the middle
 * text comes before the top one.
 */
#include "dialogs/windows/confirm_ok.h"

#include "resources/confirm_ok_template.h"

namespace nivora {

CConfirmOK::CConfirmOK(std::string_view suffix, std::string_view middle, std::string_view top,
                       std::string_view bottom)
    : ThreeLineDialog(ConfirmOkTemplate(), MessageBoxKind::Information,
                      {confirm_ok_ids::kTop, confirm_ok_ids::kMiddle, confirm_ok_ids::kBottom},
                      suffix, middle, top, bottom) {}

}  // namespace nivora
