/*
 * Switches a viewer's region, its corner and move modes and its coordinates dialog state, and
 * derives from them what a mouse button does. The functions open and draw nothing: they set state
 * in ViewerState and raise requests in the SlotSignals it points to, for other code to act on.
 * Corner and move mode switch each other off. Ending the typing in the coordinates dialog is left
 * to the caller, told by a returned true.
 */
#include "viewstate/region_editing.h"

#include "slots/slot_signals.h"

namespace nivora {
namespace {

void RequestMeasuringRefresh(ViewerState& v) {
    SlotSignals& s = *v.signals;
    s.hProfileRefresh = s.vProfileRefresh = s.histogramRefresh = 1;
    // This pointer is optional, unlike `signals`, which must be set.
    if (v.relayoutRequest) *v.relayoutRequest = 1;
}

}  // namespace

void ClearRegionEditing(ViewerState& v) {
    v.regionOn = 0;
    v.cornerMode = v.moveMode = v.coordinateEditMode = 0;
    v.signals->coordinateDialogOpen = 0;
}

void StartRegionEditing(ViewerState& v) {
    ClearRegionEditing(v);
    // A request still pending from before would otherwise turn a newly switched on region off
    // again through TakeRegionOffRequest.
    v.signals->regionOffRequest = 0;
    v.signals->coordinateCloseRequest = 0;
}

void SwitchRegionOn(ViewerState& v) {
    SlotSignals& s = *v.signals;
    v.regionOn = 1;
    v.cornerMode = v.moveMode = 0;
    s.coordinateDialogOpen = s.coordinateCloseRequest = 0;
    RequestMeasuringRefresh(v);
}

void SwitchRegionOff(ViewerState& v) {
    SlotSignals& s = *v.signals;
    v.regionOn = 0;
    s.regionOffRequest = 1;
    v.moveMode = v.cornerMode = v.coordinateEditMode = 0;
    s.coordinateDialogOpen = 0;
    s.coordinateCloseRequest = 1;
    v.markerAHide = v.markerBHide = 1;
    RequestMeasuringRefresh(v);
}

void ToggleRegion(ViewerState& v) {
    if (v.regionOn == 1) SwitchRegionOff(v);
    else SwitchRegionOn(v);
}

bool EnterCornerMode(ViewerState& v) {
    v.cornerMode = 1;
    v.moveMode = 0;
    v.markerAShow = 1;
    // True means the coordinates dialog is flagged open, so the caller has to end its edit state;
    // coordinateEditMode is not cleared here.
    return v.signals->coordinateDialogOpen != 0;
}

void LeaveCornerMode(ViewerState& v) {
    v.cornerMode = 0;
    v.markerAHide = 1;
}

bool EnterMoveMode(ViewerState& v) {
    if (v.regionOn == 0) return false;
    v.moveMode = 1;
    v.cornerMode = 0;
    v.markerAHide = 1;
    v.markerBShow = 1;
    return v.signals->coordinateDialogOpen != 0;
}

void LeaveMoveMode(ViewerState& v) {
    v.moveMode = 0;
    v.markerBHide = 1;
}

bool ToggleCornerMode(ViewerState& v) {
    bool leaveTyping = false;
    if (v.cornerMode == 1) LeaveCornerMode(v);
    else leaveTyping = EnterCornerMode(v);
    v.signals->regionEditNotify = 1;
    return leaveTyping;
}

bool ToggleMoveMode(ViewerState& v) {
    bool leaveTyping = false;
    if (v.regionOn == 1) {
        if (v.moveMode == 1) LeaveMoveMode(v);
        else leaveTyping = EnterMoveMode(v);
    }
    // Raised on every call, also when the region is off and no mode changed.
    v.signals->regionEditNotify = 1;
    return leaveTyping;
}

bool ToggleCoordinatesDialog(ViewerState& v) {
    SlotSignals& s = *v.signals;
    if (s.coordinateDialogOpen) {
        s.coordinateDialogOpen = 0;
        v.coordinateEditMode = 0;
        s.coordinateCloseRequest = 1;
        return false;
    }
    // Raised even with the region off, as it always was; the button is unavailable then.
    s.coordinateDialogOpen = 1;
    // True only when this call raised the open flag with the region on; the closing branch above
    // returns false.
    return v.regionOn == 1;
}

void CoordinatesApplied(ViewerState& v) {
    SlotSignals& s = *v.signals;
    s.viewChanged = s.hLineUpdate = s.vLineUpdate = 1;
    RequestMeasuringRefresh(v);
    s.regionEditNotify = 1;
}

void EndRegionEditing(ViewerState& v, bool byUser) {
    SlotSignals& s = *v.signals;
    if (byUser) {
        v.regionOn = 0;
        v.markerAHide = 1;
        s.histogramRefresh = 1;
    }
    if (s.viewerOpen == 1) v.moveMode = v.cornerMode = 0;
    // Raised whatever `byUser` is, so regionOn also ends up 0 without it, once
    // TakeRegionOffRequest takes the request.
    s.regionOffRequest = s.coordinateCloseRequest = 1;
    s.hProfileRefresh = s.vProfileRefresh = 1;
}

void StatisticsWindowGone(ViewerState& v) {
    if (v.signals->viewerOpen == 1) v.cornerMode = 0;
}

void CoordinatesDialogOpened(ViewerState& v) { v.signals->coordinateDialogOpen = 1; }

void EnterCoordinateEditing(ViewerState& v) {
    v.coordinateEditMode = 1;
    // Entering from this side clears the other two modes itself, so that clicks no longer edit the
    // region.
    v.cornerMode = v.moveMode = 0;
}

void LeaveCoordinateEditing(ViewerState& v) { v.coordinateEditMode = 0; }

void CoordinatesDialogClosed(ViewerState& v, bool byUser) {
    SlotSignals& s = *v.signals;
    if (s.viewerOpen == 1) v.coordinateEditMode = 0;
    // The close box leaves a gone viewer's flags alone; a requested close always gives the
    // open flag back.
    if (!byUser || s.viewerOpen == 1) s.coordinateDialogOpen = 0;
}

bool TakeRegionOffRequest(ViewerState& v) {
    // Takes up what SwitchRegionOff and EndRegionEditing raised; without a request regionOn stays
    // untouched.
    if (!ConsumeFlag(v.signals->regionOffRequest)) return false;
    v.regionOn = 0;
    return true;
}

bool InRegionEditing(const ViewerState& v) {
    return v.cornerMode || v.moveMode || v.coordinateEditMode;
}

LeftClickRole LeftClickRoleOf(const ViewerState& v) {
    // Tested before coordinateEditMode, which can still be set just after EnterCornerMode or
    // EnterMoveMode; the mode entered last then decides the click.
    if (v.cornerMode || v.moveMode) return LeftClickRole::EditRegion;
    if (v.coordinateEditMode) return LeftClickRole::Nothing;
    return LeftClickRole::MoveLines;
}

RightClickRole RightClickRoleOf(const ViewerState& v) {
    if (v.cornerMode) return RightClickRole::PickCorner;
    if (v.moveMode) return RightClickRole::PickMoveHandle;
    if (v.coordinateEditMode) return RightClickRole::Nothing;
    return RightClickRole::ContextMenu;
}

}  // namespace nivora
