#pragma once
// Which items of the viewer's context menu are greyed, derived in one place from the open
// flags of the tool windows and the region switch.

#include <cstdint>
#include <vector>

namespace nivora {

struct SlotSignals;

// Command ids of the viewer's menus.
enum ViewerCommand : int {
    kCmdSizeByValue = 32805,
    kCmdFitToMonitor = 32812,
    kCmdDefinedSize = 32802,
    kCmdSaveAsDefaultSize = 32801,
    kCmdStatistics = 32923,
    kCmdHProfile = 32917,
    kCmdVProfile = 32918,
    kCmdHistogram = 32919,
    kCmdImageInfo = 32921,
    kCmdSaveRegionImage = 32810,
    kCmdClose = 32794,
    kCmdUndoLastChange = 32800,
    kCmdExitRegionChange = 32799,
};

struct MenuItemState {
    int commandId;
    bool enabled;
};

// The six items whose state depends on the viewer; every other item is always enabled.
std::vector<MenuItemState> ContextMenuStates(const SlotSignals& signals, std::uint8_t regionOn);

}  // namespace nivora
