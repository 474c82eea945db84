#pragma once
// Ways a small modal dialog ends itself that several dialogs share.

namespace nivora {
namespace ui {
class Dialog;
struct KeyEvent;
}  // namespace ui

// Enter ends the dialog with OK and Esc with Cancel; true (swallowed) for those two keys.
bool EndOnEnterOrEscape(ui::Dialog& dialog, const ui::KeyEvent& key);

// For a dialog that shows for a while on one timer: when that timer fires, it stops, the
// dialog hides at once and its modal run ends with 1.
void EndWhenShownLongEnough(ui::Dialog& dialog, int timerId, int firedId);

}  // namespace nivora
