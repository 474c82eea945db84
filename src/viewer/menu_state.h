#pragma once
// Which items of the viewer's context menu are greyed, derived in one place from the open
// flags of the tool windows and the region switch.

#include <cstdint>
#include <vector>

#include "resources/display_ids.h"

namespace nivora {

struct SlotSignals;

struct MenuItemState {
    int commandId;
    bool enabled;
};

// The six items whose state depends on the viewer; every other item is always enabled.
std::vector<MenuItemState> ContextMenuStates(const SlotSignals& signals, std::uint8_t regionOn);

}  // namespace nivora
