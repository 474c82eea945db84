#include "slots/slot_signals.h"

namespace nivora {

ProcessSignals& Signals() {
    static ProcessSignals signals;
    return signals;
}

void ResetSignals() { Signals() = ProcessSignals{}; }

namespace {

// Every request by which a slot's windows are told to go, and who raises it. The exit asks
// each viewer to close; a closing viewer (on that request or any other way) asks its own
// windows. The coordinates dialog and the region are the viewer's to end: a viewer closing
// at exit raises their requests itself on its next tick, so the exit list has no need of
// them, and a viewer never asks itself to close.
struct CloseRequest {
    std::uint8_t SlotSignals::*flag;
    bool atExit;
    bool byClosingViewer;
};

constexpr CloseRequest kCloseRequests[] = {
    {&SlotSignals::viewerCloseRequest, true, false},
    {&SlotSignals::statisticsCloseRequest, true, true},
    {&SlotSignals::histogramCloseRequest, true, true},
    {&SlotSignals::imageInfoCloseRequest, true, true},
    {&SlotSignals::hProfileCloseRequest, true, true},
    {&SlotSignals::vProfileCloseRequest, true, true},
    {&SlotSignals::hLineHideRequest, true, true},
    {&SlotSignals::vLineHideRequest, true, true},
    {&SlotSignals::coordinateCloseRequest, false, true},
    {&SlotSignals::regionOffRequest, false, true},
};

}  // namespace

void RaiseExitRequests(ProcessSignals& signals) {
    for (SlotSignals& s : signals.slots) {
        for (const CloseRequest& r : kCloseRequests)
            if (r.atExit) s.*r.flag = 1;
    }
}

void RaiseViewerCloseRequests(SlotSignals& s) {
    for (const CloseRequest& r : kCloseRequests)
        if (r.byClosingViewer) s.*r.flag = 1;
}

void RequestRelayoutAll(ProcessSignals& signals) { signals.relayoutRequest.fill(1); }

void SignalMainWindowMinimized(bool minimized, ProcessSignals& signals) {
    signals.hideRequests.fill(minimized ? 1 : 0);
    if (!minimized) RequestRelayoutAll(signals);
}

bool ToolWindowsOpen(const SlotSignals& s) {
    return s.statisticsOpen || s.histogramOpen || s.hProfileOpen || s.vProfileOpen ||
           s.imageInfoOpen || s.coordinateDialogOpen;
}

bool SlotInUse(const SlotSignals& s) { return s.viewerOpen || ToolWindowsOpen(s); }

}  // namespace nivora
