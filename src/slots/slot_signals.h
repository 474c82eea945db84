#pragma once
// The flags and small values by which the windows cooperate. Windows never message one
// another: a flag is raised by writing 1 and consumed by the one window that polls it on its
// own timer, which writes 0 again. Everything here lives on the user-interface thread.

#include <array>
#include <cstdint>

namespace nivora {

inline constexpr int kSlotCount = 8;

// Per image slot. All flags 0 and all positions 0 at start.
struct SlotSignals {
    std::uint8_t viewerOpen = 0;
    std::uint8_t viewerCloseRequest = 0;

    std::uint8_t statisticsOpen = 0;
    std::uint8_t histogramOpen = 0;
    std::uint8_t imageInfoOpen = 0;
    std::uint8_t hProfileOpen = 0;
    std::uint8_t vProfileOpen = 0;

    std::uint8_t statisticsCloseRequest = 0;
    std::uint8_t histogramCloseRequest = 0;
    std::uint8_t imageInfoCloseRequest = 0;
    std::uint8_t hProfileCloseRequest = 0;
    std::uint8_t vProfileCloseRequest = 0;

    std::uint8_t coordinateDialogOpen = 0;
    std::uint8_t coordinateCloseRequest = 0;
    std::uint8_t regionEditNotify = 0;

    std::uint8_t hLineHideRequest = 0;
    std::uint8_t vLineHideRequest = 0;
    std::uint8_t hLineUpdate = 0;
    std::uint8_t vLineUpdate = 0;
    std::uint8_t hProfileRefresh = 0;
    std::uint8_t vProfileRefresh = 0;
    std::uint8_t histogramRefresh = 0;
    std::uint8_t viewChanged = 0;
    std::uint8_t regionOffRequest = 0;

    std::uint16_t imageWidth = 0;
    std::uint16_t imageHeight = 0;
    std::uint16_t hLineRow = 0;
    std::uint16_t vLineColumn = 0;
    std::uint16_t hLineRowKept = 0;
    std::uint16_t vLineColumnKept = 0;
};

// One entry of hideRequests per kind of window that hides itself while the main window is
// minimized.
enum HideRequestIndex : int {
    kHideViewers = 0,
    kHideStatistics = 1,
    kHideHistogram = 2,
    kHideProfile = 3,
    kHideCoordinates = 4,
    kHideImageInfo = 5,
    kHideRegionStyle = 6,
    kHideViewerOption = 7,
    kHideMainOption = 8,
    kHideRequestCount = 9,
};

// The one instance of every shared signal of the process.
struct ProcessSignals {
    std::array<SlotSignals, kSlotCount> slots{};
    // 1 asks that slot's viewer to re-lay out on its next tick.
    std::array<std::uint8_t, kSlotCount> relayoutRequest{};
    // 1 while the main window is minimized.
    std::array<std::uint8_t, kHideRequestCount> hideRequests{};
    std::int32_t openViewerCount = 0;
    // Open flags of the two option dialogs that keep theirs process-wide (the viewer option
    // dialog's flag is a field of the main window).
    std::uint8_t regionStyleOpen = 0;
    std::uint8_t mainOptionOpen = 0;
    // Raised by a viewer's "Save as Default Size": the main window shows the new IMG_SIZE
    // (its display size selection becomes -1 and its box is refreshed).
    std::uint8_t defaultSizeSaved = 0;
};

// The process-wide signals. Windows hold references into this object.
ProcessSignals& Signals();
inline SlotSignals& SlotSignalsOf(int slot) { return Signals().slots[slot]; }

// Everything back to its start values (tests, and nothing else, need this).
void ResetSignals();

// Consumes a flag: true when it was raised; it is 0 afterwards. A flag raised twice before
// its consumer looks is acted on once.
inline bool ConsumeFlag(std::uint8_t& flag) {
    if (flag == 0) return false;
    flag = 0;
    return true;
}

// Tool windows (and the coordinates dialog) of the slot that still exist.
bool ToolWindowsOpen(const SlotSignals& slot);
// The viewer or any of its windows still exists: the slot's flags are in use.
bool SlotInUse(const SlotSignals& slot);

// Every close and line-hide request of every slot, as the program raises them at exit.
void RaiseExitRequests(ProcessSignals& signals = Signals());

// Close requests a closing viewer raises for its own tool windows (and its coordinates
// dialog, its region and its lines).
void RaiseViewerCloseRequests(SlotSignals& slot);

// Minimize (true) raises every hide request; anything else clears them and asks every
// viewer to re-lay out.
void SignalMainWindowMinimized(bool minimized, ProcessSignals& signals = Signals());

// relayoutRequest of all eight slots set to 1.
void RequestRelayoutAll(ProcessSignals& signals = Signals());

}  // namespace nivora
