#pragma once
// The entries of the histogram and profile windows: the level cursor's ON/OFF button with
// its entry, and typed values checked when their entry loses the focus.

#include <cstdint>
#include <functional>
#include <string>

#include "analysis/tool_window_text.h"

namespace nivora {
namespace ui {
class Dialog;
}

// The button names the state a press switches to; the entry takes text only while the
// cursor shows.
void ShowLevelCursorSwitch(ui::Dialog& dialog, int onOffId, int editId, bool on);

// CheckEntry, with the value-range dialog shown over `owner` when the refusal is new.
EntryCheck CheckEntryWithNotice(ui::Dialog& owner, const char* itemName, const std::string& text,
                                const std::string& savedText, std::int32_t minimum,
                                std::int32_t maximum);

// An entry gaining or losing the focus. On either, `saved` takes the text as it stands; on a
// loss the typed text replaces it when `check` passes and the saved one comes back when not.
void FollowEntryFocus(ui::Dialog& dialog, int editId, bool gained, std::string& text,
                      std::string& saved, const std::function<bool()>& check);

}  // namespace nivora
