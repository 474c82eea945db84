#pragma once
// The save dialog of the exports and the region save: proposes `name` (a file name or full
// path), returns the chosen full path in `name` and its folder in `folder`. False when the
// user cancels; both are then unchanged. The dialog asks before replacing a file.

#include <string>

namespace nivora {
namespace ui {
class Dialog;
}

bool AskSavePath(const std::string& filter, const std::string& defaultExtension, std::string& name,
                 std::string& folder, ui::Dialog* owner = nullptr);

}  // namespace nivora
