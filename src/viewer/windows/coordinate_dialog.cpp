/*
 * Shows and edits a viewer's region as four numbers. The dialog and the rest of the viewer meet in
 * ViewerState and its SlotSignals: a timer polls those signals and, outside the edit state, copies
 * the region into the fields. Apply goes the other way, from checked texts to the region and its
 * canvas rectangle. The edit state itself lives in the viewer as coordinateEditMode, not in the
 * dialog. The viewer and both refresh flags are held by reference, so they have to outlive the
 * dialog.
 */
#include "viewer/windows/coordinate_dialog.h"

#include "dialogs/windows/follow_hide_request.h"
#include "dialogs/windows/message_boxes.h"
#include "dialogs/windows/window_placement.h"
#include "platform/services/services.h"
#include "resources/coordinate_template.h"
#include "slots/slot_signals.h"
#include "viewer/coordinate_check.h"
#include "viewstate/region_editing.h"
#include "viewstate/viewer_state.h"

namespace nivora {
namespace {

using namespace coordinate_ids;
constexpr int kEdits[4] = {kLeft, kTop, kRight, kBottom};

// Not an owner: the constructor sets it to the newest dialog and that dialog's destructor clears
// it.
CCoordinate* lastDialog = nullptr;

class ViewerCoordinatesDialogs final : public CoordinatesDialogs {
  public:
    void Open(ViewerState& viewer, std::uint8_t& cornerButtonRefresh,
              std::uint8_t& moveButtonRefresh, ui::Dialog* statisticsWindow) override {
        CCoordinate::Open(viewer, cornerButtonRefresh, moveButtonRefresh, statisticsWindow);
    }
    void LeaveEditStateOfLast() override {
        if (CCoordinate* c = CCoordinate::Last()) c->LeaveEditState();
    }
};

}  // namespace

// One object without state serves all callers, letting them open and reach these dialogs through
// the CoordinatesDialogs interface.
CoordinatesDialogs& CoordinatesDialogsOfViewers() {
    static ViewerCoordinatesDialogs dialogs;
    return dialogs;
}

CCoordinate* CCoordinate::Open(ViewerState& viewer, std::uint8_t& cornerButtonRefresh,
                               std::uint8_t& moveButtonRefresh, ui::Dialog* statisticsWindow) {
    auto* w = new CCoordinate(viewer, cornerButtonRefresh, moveButtonRefresh);
    if (!w->CreateModeless()) return nullptr;
    const services::ScreenMetrics m = services::GetScreenMetrics();
    // Placed after creation and before Show, so the dialog first appears where it belongs.
    PlaceBesideWindow(statisticsWindow, w, m.screen.width, m.screen.height, PlaceSide::Below);
    w->Show();
    return w;
}

CCoordinate::CCoordinate(ViewerState& viewer, std::uint8_t& cornerButtonRefresh,
                         std::uint8_t& moveButtonRefresh)
    : ui::Dialog(CoordinateTemplate()),
      viewer_(viewer),
      cornerButtonRefresh_(cornerButtonRefresh),
      moveButtonRefresh_(moveButtonRefresh) {
    lastDialog = this;
}

CCoordinate::~CCoordinate() {
    // If dialog A opened before B, destroying A must leave B registered; only the newest clears
    // the pointer.
    if (lastDialog == this) lastDialog = nullptr;
}

CCoordinate* CCoordinate::Last() { return lastDialog; }

bool CCoordinate::Editing() const { return viewer_.coordinateEditMode == 1; }

void CCoordinate::UpdateLooks() {
    const bool editing = Editing();
    SetButtonLook(kEdit, editing ? ButtonLook::ModeActive : ButtonLook::Ready);
    SetButtonLook(kEnter, editing ? ButtonLook::Ready : ButtonLook::Unavailable);
    // Typed values show in red while the edit state is on.
    for (int e : kEdits)
        SetItemTextColor(e, editing ? std::optional<Rgb>(Rgb{255, 0, 0}) : std::nullopt);
}

void CCoordinate::FillTexts() {
    const CoordinateTexts t = CoordinateTextsOf(viewer_.regionRect);
    SetItemText(kLeft, t.left);
    SetItemText(kTop, t.top);
    SetItemText(kRight, t.right);
    SetItemText(kBottom, t.bottom);
}

void CCoordinate::OnInitDialog() {
    // Runs before the looks and texts are filled, as both are read from the viewer.
    CoordinatesDialogOpened(viewer_);
    SetTitle(CoordinateTitle(viewer_.record.slot, true));
    SetItemText(kEdit, "EDIT");
    SetItemText(kEnter, "ENTER");
    UpdateLooks();
    FillTexts();
    SetTimer(kTimerId, kTickMilliseconds);
}

void CCoordinate::OnTimer(int id) {
    if (id != kTimerId) return;
    SlotSignals& s = *viewer_.signals;
    FollowHideRequest(*this, hide_, Signals().hideRequests[kHideCoordinates]);
    if (s.regionEditNotify) s.regionEditNotify = 0;
    // While no close is requested, a viewer that is no longer open ends the edit state and locks
    // the fields; the dialog itself stays until a request comes.
    if (s.coordinateCloseRequest == 0) {
        if (s.viewerOpen != 1) {
            LeaveCoordinateEditing(viewer_);
            for (int e : kEdits) EnableItem(e, false);
            Invalidate();
        } else {
            // Filling during editing would overwrite the user's typing at every 100 ms tick.
            if (!Editing()) FillTexts();
            // The fields follow the region switch on each tick, so turning the region off locks
            // them without a separate message.
            for (int e : kEdits) EnableItem(e, viewer_.regionOn != 0);
        }
    }
    if (s.coordinateCloseRequest == 1) {
        // Resets the request before acting on it, so that one request closes one dialog. Nothing
        // in the handler touches the dialog after DestroyWindow.
        s.coordinateCloseRequest = 0;
        CoordinatesDialogClosed(viewer_, false);
        DestroyWindow();
    }
}

void CCoordinate::LeaveEditState() {
    // Makes the call harmless through CoordinatesDialogs, whose caller need not know whether the
    // last dialog is editing.
    if (!Editing()) return;
    LeaveCoordinateEditing(viewer_);
    UpdateLooks();
    Invalidate();
}

void CCoordinate::OnCommand(int id) {
    if (id == kEdit) {
        if (Editing()) {
            LeaveCoordinateEditing(viewer_);
        } else {
            // Entering also raises both flags of the statistics window; leaving does not touch
            // them.
            EnterCoordinateEditing(viewer_);
            // The statistics window restores its CORNER and MOVE buttons on its next tick.
            cornerButtonRefresh_ = 1;
            moveButtonRefresh_ = 1;
        }
        UpdateLooks();
        Invalidate();
    } else if (id == kEnter) {
        Apply();
    }
}

void CCoordinate::Apply() {
    // Takes all four texts together, because the check also compares edges with one another and
    // needs the present region and the image size.
    const CoordinateTexts texts{GetItemText(kLeft), GetItemText(kTop), GetItemText(kRight),
                                GetItemText(kBottom)};
    const CoordinateCheck c =
        CheckCoordinates(texts, viewer_.regionRect, viewer_.record.width, viewer_.record.height);
    for (const std::string& message : c.valueMessages)
        services::MessageBox(message, "Error", services::MessageIcon::Exclamation);
    if (c.hasOrderMessage) ShowErrorBox("- Error", "", c.order.top, c.order.bottom, this);
    // The region from the check is stored first, since FillTexts reads it back: the fields then
    // show the accepted values, which may differ from the typed ones.
    viewer_.regionRect = c.region;
    FillTexts();
    // Recomputed from the new region and the display ratio; left alone, the canvas rectangle would
    // still describe the old region. CoordinatesApplied comes last and finds both up to date.
    viewer_.regionCanvasRect =
        CoordinateCanvasRect(viewer_.regionRect, viewer_.record.displayRatio);
    Invalidate();
    CoordinatesApplied(viewer_);
}

bool CCoordinate::OnKeyFilter(const ui::KeyEvent& key) {
    // Enter applies the fields and goes no further; Escape is swallowed, so neither key reaches
    // the dialog's default handling.
    if (key.key == ui::key::kEnter) {
        Apply();
        return true;
    }
    return key.key == ui::key::kEscape;
}

void CCoordinate::OnClose() {
    // Closing by the user passes true here, while a close request handled in OnTimer passes false.
    CoordinatesDialogClosed(viewer_, true);
    DestroyWindow();
}

}  // namespace nivora
