#pragma once
// The controls the histogram and profile windows lay out alike: the level cursor's ON/OFF
// button with its entry, typed entries checked when they lose the focus, and the channel
// button. Each window keeps its own rules for when these run.

#include <cstdint>
#include <functional>
#include <string>

#include "analysis/profile_view_text.h"
#include "analysis/tool_window_text.h"

namespace nivora {
namespace ui {
class Dialog;
}

// The button names the state a press switches to; the entry takes text only while the
// cursor shows.
void ShowLevelCursorSwitch(ui::Dialog& dialog, int onOffId, int editId, bool on);

// A press of the ON/OFF button. Switching on starts the entry at the cursor's level; the
// entry shows `text` afterwards either way.
void ToggleLevelCursor(ui::Dialog& dialog, int onOffId, int editId, std::uint32_t level,
                       std::uint8_t& on, std::string& text);

// CheckEntry, with the value-range dialog shown over `owner` when the refusal is new.
EntryCheck CheckEntryWithNotice(ui::Dialog& owner, const char* itemName, const std::string& text,
                                const std::string& savedText, std::int32_t minimum,
                                std::int32_t maximum);

// An entry gaining or losing the focus. On either, `saved` takes the text as it stands; on a
// loss the typed text replaces it when `check` passes and the saved one comes back when not.
void FollowEntryFocus(ui::Dialog& dialog, int editId, bool gained, std::string& text,
                      std::string& saved, const std::function<bool()>& check);

// The channel button of a colour image, with the look's text; returns the channel drawn.
std::uint32_t ShowChannelButton(ui::Dialog& dialog, int id, const ChannelLook& look);
// ... and of a monochrome image: blank and hidden; the graph draws channel 0.
std::uint32_t HideChannelButton(ui::Dialog& dialog, int id);

}  // namespace nivora
