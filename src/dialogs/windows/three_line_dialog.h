#pragma once
// The common part of the three message boxes: a title from a suffix and three centred lines,
// arranged for a one-line message (middle line) or a two-line one (top and bottom lines).
// Enter presses the focused button (OK when none has the focus); Esc closes the box as
// its close button does.

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/three_line_layout.h"
#include "platform/ui/dialog.h"

namespace nivora {

struct ThreeLineIds {
    int top;
    int middle;
    int bottom;
};

class ThreeLineDialog : public ui::Dialog {
  public:
    std::string titleSuffix;
    std::string middleLine;
    std::string topLine;
    std::string bottomLine;
    std::uint8_t centreOnOpen = 1;  // every opening of these boxes centres them

  protected:
    ThreeLineDialog(const ui::DialogTemplate& tmpl, MessageBoxKind kind, ThreeLineIds ids,
                    std::string_view suffix, std::string_view middle, std::string_view top,
                    std::string_view bottom);

    virtual std::string Title() const;
    void OnInitDialog() override;
    void OnCommand(int id) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;

    // A picture beside the lines (the error box's warning sign), which they keep clear of.
    void SetLinePicture(int id) { pictureId_ = id; }

  private:
    static constexpr int kPictureGap = 4;
    MessageBoxKind kind_;
    ThreeLineIds ids_;
    int pictureId_ = 0;
};

}  // namespace nivora
