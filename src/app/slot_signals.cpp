/*
 * Keeps one process-wide set of flags through which the windows of the viewer slots are asked to
 * close, hide or lay themselves out again. Raising a request only sets a flag; nothing is closed
 * or moved here.
 */
#include "app/slot_signals.h"

namespace nivora {

ProcessSignals& Signals() {
    // Built on the first call. ResetSignals assigns into this same object, so references handed
    // out earlier stay valid.
    static ProcessSignals signals;
    return signals;
}

void ResetSignals() { Signals() = ProcessSignals{}; }

void RaiseExitRequests() {
    for (SlotSignals& s : Signals().slots) {
        s.histogramCloseRequest = 1;
        s.viewerCloseRequest = 1;
        s.statisticsCloseRequest = 1;
        s.hLineHideRequest = 1;
        s.vLineHideRequest = 1;
        s.hProfileCloseRequest = 1;
        s.vProfileCloseRequest = 1;
        s.imageInfoCloseRequest = 1;
    }
}

// Leaves viewerCloseRequest alone: this is for what accompanies a viewer, not the viewer itself.
void RaiseViewerCloseRequests(SlotSignals& s) {
    s.statisticsCloseRequest = 1;
    s.histogramCloseRequest = 1;
    s.imageInfoCloseRequest = 1;
    s.hProfileCloseRequest = 1;
    s.vProfileCloseRequest = 1;
    s.coordinateCloseRequest = 1;
    s.hLineHideRequest = 1;
    s.vLineHideRequest = 1;
    s.regionOffRequest = 1;
}

void RequestRelayoutAll() { Signals().relayoutRequest.fill(1); }

void SignalMainWindowMinimized(bool minimized) {
    Signals().hideRequests.fill(minimized ? 1 : 0);
    // The hide flags are already cleared when the layout requests go out.
    if (!minimized) RequestRelayoutAll();
}

bool ToolWindowsOpen(const SlotSignals& s) {
    return s.statisticsOpen || s.histogramOpen || s.hProfileOpen || s.vProfileOpen ||
           s.imageInfoOpen || s.coordinateDialogOpen;
}

bool SlotInUse(const SlotSignals& s) { return s.viewerOpen || ToolWindowsOpen(s); }

}  // namespace nivora
