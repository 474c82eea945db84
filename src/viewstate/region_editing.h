#pragma once
// The editing states of a viewer's region, as the operations that switch them: the region
// on and off, corner editing, moving and typed coordinates, and what the windows that end
// them do to the same fields. The statistics window, the coordinates dialog and the viewer
// call these instead of writing the fields themselves, so the rules of each state live
// here: corner editing and moving exclude each other, both need the region on, and typed
// coordinates end them both.
//
// The fields are the viewer's own (ViewerState) and the slot's (SlotSignals); the windows
// derive their looks from them afterwards.

#include "viewstate/viewer_state.h"

namespace nivora {

// ---- the statistics window -------------------------------------------------------------
// The viewer starts: the region and every editing state off, no coordinates dialog.
void ClearRegionEditing(ViewerState& viewer);
// The statistics window opens: the same, and no region-off or dialog-close request left.
void StartRegionEditing(ViewerState& viewer);

// "REGION ON" / "REGION OFF". Switching off ends every editing state, closes the
// coordinates dialog and hides both handle markers. Both ask the measuring windows to
// refresh and the viewer to re-lay out.
void SwitchRegionOn(ViewerState& viewer);
void SwitchRegionOff(ViewerState& viewer);
void ToggleRegion(ViewerState& viewer);

// Corner editing ends moving. True when a coordinates dialog is open, whose edit state then
// ends too (the caller tells that dialog).
[[nodiscard]] bool EnterCornerMode(ViewerState& viewer);
// Also how "Exit Region Change " and a coordinates dialog's EDIT end it.
void LeaveCornerMode(ViewerState& viewer);
// Moving ends corner editing; it needs the region on.
[[nodiscard]] bool EnterMoveMode(ViewerState& viewer);
void LeaveMoveMode(ViewerState& viewer);
// "CORNER" and "MOVE": on, or off again; each press tells the coordinates dialog. MOVE does
// nothing else while the region is off. True as for EnterCornerMode.
[[nodiscard]] bool ToggleCornerMode(ViewerState& viewer);
[[nodiscard]] bool ToggleMoveMode(ViewerState& viewer);

// "H-V ON" / "H-V OFF". Closing asks the dialog to go (it does on its next tick); opening
// is only real with the region on: true when the dialog is to be created.
[[nodiscard]] bool ToggleCoordinatesDialog(ViewerState& viewer);

// The statistics window closes: every editing state ends (while the viewer exists), and
// the region goes off in the viewer. byUser: the close box, which also switches the region
// off here, hides the corner marker and redraws the histogram.
void EndRegionEditing(ViewerState& viewer, bool byUser);
// The statistics window went some other way (the program ends).
void StatisticsWindowGone(ViewerState& viewer);

// ---- the coordinates dialog ------------------------------------------------------------
void CoordinatesDialogOpened(ViewerState& viewer);
// "EDIT": typing coordinates ends corner editing and moving.
void EnterCoordinateEditing(ViewerState& viewer);
void LeaveCoordinateEditing(ViewerState& viewer);
// "ENTER": the typed coordinates were applied (or refused). Every measuring window, the
// histogram too, shows the region the viewer now holds.
void CoordinatesApplied(ViewerState& viewer);
// Closed on request (whether or not the viewer still exists) or by its close box.
void CoordinatesDialogClosed(ViewerState& viewer, bool byUser);

// ---- the viewer ------------------------------------------------------------------------
// The slot's region-off request, taken by the viewer's tick: true when it was raised.
bool TakeRegionOffRequest(ViewerState& viewer);

// Any of corner editing, moving and typed coordinates: the right button held opens the
// "Quit Setting" menu.
bool InRegionEditing(const ViewerState& viewer);

enum class LeftClickRole {
    EditRegion,  // corner editing or moving: the click edits the region
    Nothing,     // typed coordinates: clicks leave the region alone
    MoveLines,   // no editing state: the click moves the profile lines
};
LeftClickRole LeftClickRoleOf(const ViewerState& viewer);

enum class RightClickRole {
    PickCorner,      // corner editing: the nearest corner becomes the corner handle
    PickMoveHandle,  // moving: the nearest corner or the centre becomes the move handle
    Nothing,         // typed coordinates
    ContextMenu,     // no editing state
};
RightClickRole RightClickRoleOf(const ViewerState& viewer);

}  // namespace nivora
