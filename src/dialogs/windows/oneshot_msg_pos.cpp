#include "dialogs/windows/oneshot_msg_pos.h"

#include "dialogs/dialog_titles.h"
#include "dialogs/windows/window_placement.h"
#include "resources/oneshot_msg_template.h"

namespace nivora {

inline constexpr int kOneshotTextId = 1067;

COneshotMsgPos::COneshotMsgPos() : ui::Dialog(OneshotMsgTemplate()) {}

void COneshotMsgPos::OnInitDialog() {
    SetTitle(kOneshotTitle);
    SetItemText(kOneshotTextId, text);
    SetTimer(0, displayTime);
    if (placement == OneshotPlacement::Centred) CenterOnScreen(*this);
}

void COneshotMsgPos::OnTimer(int id) {
    if (id != 0) return;
    KillTimer(0);
    Hide();
    EndDialog(1);
}

}  // namespace nivora
