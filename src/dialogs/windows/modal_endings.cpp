/*
 * Ends a modal run through EndDialog on certain keys or on one timer; other keys and timer ids
 * leave the dialog as it is.
 */
#include "dialogs/windows/modal_endings.h"

#include "platform/ui/dialog.h"
#include "platform/ui/events.h"

namespace nivora {

bool EndOnEnterOrEscape(ui::Dialog& dialog, const ui::KeyEvent& key) {
    if (key.key == ui::key::kEnter) {
        dialog.EndDialog(ui::kIdOk);
        return true;
    }
    if (key.key == ui::key::kEscape) {
        dialog.EndDialog(ui::kIdCancel);
        return true;
    }
    return false;
}

void EndWhenShownLongEnough(ui::Dialog& dialog, int timerId, int firedId) {
    if (firedId != timerId) return;
    // Stopped first so that it cannot fire again while the dialog closes.
    dialog.KillTimer(timerId);
    dialog.Hide();
    dialog.EndDialog(1);
}

}  // namespace nivora
