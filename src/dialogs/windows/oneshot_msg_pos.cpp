/*
 * Opens with its text and a running timer, whose first tick ends the modal run. Both take their
 * values from the public fields, so set those before RunModal.
 */
#include "dialogs/windows/oneshot_msg_pos.h"

#include "dialogs/dialog_titles.h"
#include "dialogs/windows/modal_endings.h"
#include "dialogs/windows/window_placement.h"
#include "resources/oneshot_msg_template.h"

namespace nivora {

inline constexpr int kShowTimer = 0;

COneshotMsgPos::COneshotMsgPos() : ui::Dialog(OneshotMsgTemplate()) {}

void COneshotMsgPos::OnInitDialog() {
    SetTitle(kOneshotTitle);
    SetItemText(oneshot_msg_ids::kText, text);
    SetTimer(kShowTimer, displayTime);
    // AsOpened leaves the window where it was opened.
    if (placement == OneshotPlacement::Centred) CenterOnScreen(*this);
}

void COneshotMsgPos::OnTimer(int id) { EndWhenShownLongEnough(*this, kShowTimer, id); }

}  // namespace nivora
