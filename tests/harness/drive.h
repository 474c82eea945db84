#pragma once
// What the scripted user does to a window: real input events sent to the real widgets, so
// the window's own handling (key filter, focus, enabled state) takes part.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dialog.h"

namespace nivora::harness {

// Clicks a button, check box, radio button or notify label; false (nothing happens) when
// the control is disabled or hidden.
bool Click(ui::Dialog& window, int id);
// Gives an edit or combo box the focus and replaces its text as typing would.
bool TypeText(ui::Dialog& window, int id, std::string_view text);
// Moves the focus to a control (focus-out of the old one, focus-in of the new one).
void Focus(ui::Dialog& window, int id);
// Key press and release at the focused control (or the window).
void PressKey(ui::Dialog& window, int key, bool shift = false, bool ctrl = false);
// Chooses a list item of a combo box as the user would (the selection-change hook runs).
bool SelectComboItem(ui::Dialog& window, int id, int index);

void MouseDown(ui::Dialog& window, ui::MouseButton button, ui::Point client, bool shift = false,
               bool ctrl = false);
void MouseUp(ui::Dialog& window, ui::MouseButton button, ui::Point client, bool shift = false,
             bool ctrl = false);
void MouseMove(ui::Dialog& window, ui::Point client, bool shift = false, bool ctrl = false);
void DoubleClick(ui::Dialog& window, ui::Point client);
void Wheel(ui::Dialog& window, int delta, ui::Point screen);
void ContextMenu(ui::Dialog& window, ui::Point screen);
void DropFiles(ui::Dialog& window, const std::vector<std::string>& paths);
// The close button of the window frame.
void CloseBox(ui::Dialog& window);
// A menu bar command: runs the menu's opening hook, then the command when the item is
// enabled. False when it is greyed or absent.
bool ChooseMenuItem(ui::Dialog& window, int commandId);
// Renders the window (or the part of a control the window shows) as the screen would show
// it now, R, G, B.
ui::Image Grab(ui::Dialog& window);
// Screen pixels the toolkit window covers: for a window larger than the desktop, the part of
// it the desktop shows (frame excluded).
ui::Rect ShownRect(ui::Dialog& window);
ui::Image GrabItem(ui::Dialog& window, int id);
// Repaints a part of a surface at once (as an expose of that part would).
void ExposeSurface(ui::Dialog& window, int id, const ui::Rect& inSurface);

}  // namespace nivora::harness
