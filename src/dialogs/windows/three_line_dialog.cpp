/*
 * Fills and arranges a box of three text lines and turns Enter and Esc into the box's own
 * commands. On opening it sets the texts, reads where the template put the lines, has them laid
 * out by which texts are empty, and moves the items. A derived class must call SetLinePicture
 * before the dialog opens for the picture to count.
 */
#include "dialogs/windows/three_line_dialog.h"

#include "dialogs/dialog_titles.h"
#include "dialogs/windows/window_placement.h"
#include "platform/ui/events.h"

namespace nivora {
namespace {

LineRect ToLine(const ui::Rect& r) {
    return {r.left, r.top, static_cast<int>(r.Width()), static_cast<int>(r.Height())};
}
// Inverse of ToLine: x 10 with width 50 gives the right edge 60.
ui::Rect ToRect(const LineRect& l) { return {l.x, l.y, l.x + l.width, l.y + l.height}; }

}  // namespace

ThreeLineDialog::ThreeLineDialog(const ui::DialogTemplate& tmpl, MessageBoxKind kind,
                                 ThreeLineIds ids, std::string_view suffix, std::string_view middle,
                                 std::string_view top, std::string_view bottom)
    : ui::Dialog(tmpl),
      titleSuffix(suffix),
      middleLine(middle),
      topLine(top),
      bottomLine(bottom),
      kind_(kind),
      ids_(ids) {}

std::string ThreeLineDialog::Title() const { return MessageBoxTitle(titleSuffix); }

void ThreeLineDialog::OnInitDialog() {
    SetTitle(Title());
    SetItemText(ids_.top, topLine);
    SetItemText(ids_.middle, middleLine);
    SetItemText(ids_.bottom, bottomLine);
    const ThreeLines fromTemplate{ToLine(GetItemRect(ids_.top)), ToLine(GetItemRect(ids_.middle)),
                                  ToLine(GetItemRect(ids_.bottom))};
    ThreeLines placed = LayOutThreeLines(
        fromTemplate, LineUseOf(topLine.empty(), middleLine.empty(), bottomLine.empty()), kind_);
    // With pictureId_ still 0 the layout is used as it stands.
    if (pictureId_ != 0 && HasItem(pictureId_))
        placed = KeepClearOf(placed, ToLine(GetItemRect(pictureId_)), kPictureGap);
    MoveItem(ids_.top, ToRect(placed.top));
    MoveItem(ids_.middle, ToRect(placed.middle));
    MoveItem(ids_.bottom, ToRect(placed.bottom));
    if (centreOnOpen != 0) CenterOnScreen(*this);
}

// Handles OK and ignores other ids, so a box with further buttons has to override this.
void ThreeLineDialog::OnCommand(int id) {
    if (id == ui::kIdOk) EndDialog(ui::kIdOk);
}

bool ThreeLineDialog::OnKeyFilter(const ui::KeyEvent& key) {
    if (key.key == ui::key::kEscape) {
        // Esc takes the virtual close path, so an override of OnClose covers it too.
        OnClose();
        return true;
    }
    if (key.key == ui::key::kEnter) {
        const int focused = GetFocusItem();
        // A text line that holds the focus does not count as a button; Enter then means OK.
        const bool onButton = focused != 0 && focused != ids_.top && focused != ids_.middle &&
                              focused != ids_.bottom && HasItem(focused);
        // OnCommand is virtual, so with CANCEL focused the derived box receives that button's id
        // and not OK.
        OnCommand(onButton ? focused : ui::kIdOk);
        return true;
    }
    return false;
}

}  // namespace nivora
