#pragma once
// The program's own message boxes. Each runs modally and blocks only `owner` (the window
// that asks; nullptr blocks nobody). Titles begin with "Nivora".
//
//   ShowErrorBox(" : Error", "", "Too many images!", "Close at least 1 image.", this);
//   if (AskOkCancel(": Confirmation", "Are you sure ...?", "", "", this)) { ... }
//   ShowOneshotMessage("Exported.", this);
//
// With a non-empty middle line the box shows that one line; with an empty one it shows
// the top and bottom lines.

#include <string_view>

namespace nivora {
namespace ui {
class Dialog;
}

// Error box; the title is "Nivora " + suffix + three blanks. Returns when it is closed.
void ShowErrorBox(std::string_view suffix, std::string_view middle, std::string_view top,
                  std::string_view bottom, ui::Dialog* owner = nullptr);

// Confirmation box; the title is "Nivora " + suffix. True only when OK was pressed (CANCEL,
// Esc and the close button give false).
bool AskOkCancel(std::string_view suffix, std::string_view middle, std::string_view top,
                 std::string_view bottom, ui::Dialog* owner = nullptr);

// A notice titled "Nivora : Infomation" that closes itself after 1,500 ms.
void ShowOneshotMessage(std::string_view text, ui::Dialog* owner = nullptr);

}  // namespace nivora
