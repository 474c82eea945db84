/*
 * Builds a box as a local object, sets its public fields and blocks in RunModal, so the fields
 * must be set before that call.
 */
#include "dialogs/windows/message_boxes.h"

#include "dialogs/windows/confirm_err.h"
#include "dialogs/windows/confirm_yes_cancel.h"
#include "dialogs/windows/oneshot_msg_pos.h"

namespace nivora {

void ShowErrorBox(std::string_view suffix, std::string_view middle, std::string_view top,
                  std::string_view bottom, ui::Dialog* owner) {
    CConfirmErr box(suffix, middle, top, bottom);
    box.centreOnOpen = 1;
    box.RunModal(owner);
}

bool AskOkCancel(std::string_view suffix, std::string_view middle, std::string_view top,
                 std::string_view bottom, ui::Dialog* owner) {
    CConfirmYesCancel box(suffix, middle, top, bottom);
    box.centreOnOpen = 1;
    box.RunModal(owner);
    // The answer is read from the box and not from RunModal's return value; `result` starts at 0,
    // so a run that ends without OK gives false.
    return box.result != 0;
}

void ShowOneshotMessage(std::string_view text, ui::Dialog* owner) {
    COneshotMsgPos notice;
    notice.text = std::string(text);
    notice.displayTime = 1500;
    notice.placement = OneshotPlacement::Centred;
    notice.RunModal(owner);
}

}  // namespace nivora
