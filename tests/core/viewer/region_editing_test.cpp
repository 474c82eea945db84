/*
 * Runs region editing operations on a viewer built from a plain list of integers, reads the state
 * back into the same kind of list and compares it with the expected one. The whole list is
 * compared, so a row also fails when an operation changes something it should have left alone. A
 * second table checks how the editing modes decide what the left and right mouse buttons do.
 */
#include "viewstate/region_editing.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "slots/slot_signals.h"

namespace nivora {
namespace {

// The editing fields of a viewer and its slot, as one value to set and compare.
struct Fields {
    // Anything a table leaves out is 0, except viewerOpen, which is 1; an omitted field in an
    // expected value therefore demands that default. Designated initializers must keep the order
    // of declaration.
    int regionOn = 0, corner = 0, move = 0, typing = 0;
    int dialogOpen = 0, closeRequest = 0, offRequest = 0, editNotify = 0;
    int aShow = 0, aHide = 0, bShow = 0, bHide = 0;
    int refresh = 0;  // both profiles, the histogram and the viewer's re-layout
    int viewerOpen = 1;
    bool operator==(const Fields&) const = default;
};

// GoogleTest finds this through the namespace of Fields, so it has to stay beside the type;
// without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& o, const Fields& f) {
    return o << "region " << f.regionOn << " corner " << f.corner << " move " << f.move
             << " typing " << f.typing << " | dialog " << f.dialogOpen << " close "
             << f.closeRequest << " off " << f.offRequest << " notify " << f.editNotify
             << " | A show/hide " << f.aShow << f.aHide << " B show/hide " << f.bShow << f.bHide
             << " | refresh " << f.refresh << " viewer " << f.viewerOpen;
}

// The state points at the signals and the relayout byte in the same object. A copied Viewer would
// still point at those of the original, so each one is built and used in place.
struct Viewer {
    ViewerState state;
    SlotSignals signals;
    std::uint8_t relayout = 0;

    // The refresh field is not loaded: it has a meaning only in an expected value.
    explicit Viewer(const Fields& f) {
        state.signals = &signals;
        state.relayoutRequest = &relayout;
        state.regionOn = f.regionOn;
        state.cornerMode = f.corner;
        state.moveMode = f.move;
        state.coordinateEditMode = f.typing;
        signals.coordinateDialogOpen = f.dialogOpen;
        signals.coordinateCloseRequest = f.closeRequest;
        signals.regionOffRequest = f.offRequest;
        signals.regionEditNotify = f.editNotify;
        state.markerAShow = f.aShow;
        state.markerAHide = f.aHide;
        state.markerBShow = f.bShow;
        state.markerBHide = f.bHide;
        signals.viewerOpen = f.viewerOpen;
    }
    Fields Now() const {
        const SlotSignals& s = signals;
        // Four flags are folded into one. With just three of them set it reads 0, so a row
        // expecting a refresh fails.
        const bool refresh =
            s.hProfileRefresh && s.vProfileRefresh && s.histogramRefresh && relayout;
        // Filled by position, so the order has to match the declaration of Fields. All members are
        // int, and a swapped pair would still compile.
        return {state.regionOn,         state.cornerMode,
                state.moveMode,         state.coordinateEditMode,
                s.coordinateDialogOpen, s.coordinateCloseRequest,
                s.regionOffRequest,     s.regionEditNotify,
                state.markerAShow,      state.markerAHide,
                state.markerBShow,      state.markerBHide,
                refresh ? 1 : 0,        s.viewerOpen};
    }
};

Fields On() { return Fields{.regionOn = 1}; }

struct Row {
    const char* name;
    Fields before;
    std::function<bool(ViewerState&)> operation;
    Fields after;
    bool result = false;
};

// Gives a void operation the signature of Row::operation, since a std::function returning bool
// cannot hold a function returning void. The constant false matches the default of Row::result.
template <auto Operation>
bool Void(ViewerState& v) {
    Operation(v);
    return false;
}
// The same for operations that also take byUser, fixed here as a template argument.
template <auto Operation, bool byUser>
bool Closed(ViewerState& v) {
    Operation(v, byUser);
    return false;
}

TEST(RegionEditing, Transitions) {
    // Moving stays 0 because it and corner editing exclude each other: in the rows below,
    // switching either on ends the other.
    const Fields allOn{.regionOn = 1, .corner = 1, .move = 0, .typing = 1, .dialogOpen = 1};
    // Two ways of ending the region differ. REGION OFF clears typing, raises both hide flags and
    // asks for a refresh, while closing the statistics keeps typing, hides A alone and asks for
    // none. In the rows with the viewer closed, its own fields stay as they were and any change
    // lies in the slot signals.
    const Row rows[] = {
        {"CORNER with the region on",
         On(),
         ToggleCornerMode,
         {.regionOn = 1, .corner = 1, .editNotify = 1, .aShow = 1}},
        {"CORNER ends moving; an open dialog leaves its edit state",
         {.regionOn = 1, .move = 1, .dialogOpen = 1},
         ToggleCornerMode,
         {.regionOn = 1, .corner = 1, .dialogOpen = 1, .editNotify = 1, .aShow = 1},
         true},
        {"CORNER again",
         {.regionOn = 1, .corner = 1},
         ToggleCornerMode,
         {.regionOn = 1, .editNotify = 1, .aHide = 1}},
        {"MOVE ends corner editing and hides its marker",
         {.regionOn = 1, .corner = 1},
         ToggleMoveMode,
         {.regionOn = 1, .move = 1, .editNotify = 1, .aHide = 1, .bShow = 1}},
        {"MOVE again",
         {.regionOn = 1, .move = 1},
         ToggleMoveMode,
         {.regionOn = 1, .editNotify = 1, .bHide = 1}},
        {"MOVE with the region off only tells the dialog",
         {.corner = 1},
         ToggleMoveMode,
         {.corner = 1, .editNotify = 1}},
        {"REGION OFF ends everything and closes the dialog",
         allOn,
         Void<ToggleRegion>,
         {.closeRequest = 1, .offRequest = 1, .aHide = 1, .bHide = 1, .refresh = 1}},
        {"REGION ON",
         {.move = 1, .typing = 1, .dialogOpen = 1, .closeRequest = 1},
         Void<ToggleRegion>,
         {.regionOn = 1, .typing = 1, .refresh = 1}},
        {"H-V OFF ends typing and asks the dialog to close",
         allOn,
         ToggleCoordinatesDialog,
         {.regionOn = 1, .corner = 1, .closeRequest = 1}},
        {"H-V ON with the region on creates the dialog",
         On(),
         ToggleCoordinatesDialog,
         {.regionOn = 1, .dialogOpen = 1},
         true},
        {"H-V ON with the region off creates none", {}, ToggleCoordinatesDialog, {.dialogOpen = 1}},
        {"typing coordinates ends corner editing and moving",
         {.regionOn = 1, .corner = 1},
         Void<EnterCoordinateEditing>,
         {.regionOn = 1, .typing = 1}},
        {"statistics closed by the user",
         allOn,
         Closed<EndRegionEditing, true>,
         {.typing = 1, .dialogOpen = 1, .closeRequest = 1, .offRequest = 1, .aHide = 1}},
        {"statistics closed on request after the viewer",
         {.regionOn = 1, .corner = 1, .viewerOpen = 0},
         Closed<EndRegionEditing, false>,
         {.regionOn = 1, .corner = 1, .closeRequest = 1, .offRequest = 1, .viewerOpen = 0}},
        {"coordinates closed by the user after the viewer",
         {.typing = 1, .dialogOpen = 1, .viewerOpen = 0},
         Closed<CoordinatesDialogClosed, true>,
         {.typing = 1, .dialogOpen = 1, .viewerOpen = 0}},
        {"coordinates closed on request after the viewer",
         {.typing = 1, .dialogOpen = 1, .viewerOpen = 0},
         Closed<CoordinatesDialogClosed, false>,
         {.typing = 1, .viewerOpen = 0}},
        {"the viewer takes the region-off request",
         {.regionOn = 1, .offRequest = 1},
         TakeRegionOffRequest,
         {},
         true},
        {"no region-off request", On(), TakeRegionOffRequest, On(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Viewer v(row.before);
        EXPECT_EQ(row.operation(v.state), row.result);
        EXPECT_EQ(v.Now(), row.after);
    }
}

TEST(RegionEditing, WhatClicksDo) {
    // Typing coordinates counts as editing although neither button does anything then, so the
    // click roles alone do not tell whether editing is on.
    const struct {
        Fields state;
        LeftClickRole left;
        RightClickRole right;
        bool editing;
    } rows[] = {
        {On(), LeftClickRole::MoveLines, RightClickRole::ContextMenu, false},
        {{.regionOn = 1, .corner = 1}, LeftClickRole::EditRegion, RightClickRole::PickCorner, true},
        {{.regionOn = 1, .move = 1},
         LeftClickRole::EditRegion,
         RightClickRole::PickMoveHandle,
         true},
        {{.regionOn = 1, .typing = 1}, LeftClickRole::Nothing, RightClickRole::Nothing, true},
    };
    for (const auto& r : rows) {
        // These rows have no name, so the printed state identifies a failing one.
        SCOPED_TRACE(::testing::PrintToString(r.state));
        const Viewer v(r.state);
        EXPECT_EQ(LeftClickRoleOf(v.state), r.left);
        EXPECT_EQ(RightClickRoleOf(v.state), r.right);
        EXPECT_EQ(InRegionEditing(v.state), r.editing);
    }
}

}  // namespace
}  // namespace nivora
