/*
 * Shows the figures of the viewer's record and drives its region editing, keeping little state of
 * its own. The buttons change the viewer's modes through the region editing functions, and
 * UpdateLooks then derives captions and looks from the result. A timer polls the viewer for new
 * figures, a moved mouse, a changed ratio and requests to hide or close. Both the user's close and
 * a requested one pass through ReleaseAndDestroy, while OnDestroy cleans up after a window
 * destroyed without it.
 */
#include "analysis/windows/statistics_window.h"

#include "analysis/level_depth.h"
#include "analysis/statistics_view_text.h"
#include "dialogs/windows/follow_hide_request.h"
#include "dialogs/windows/window_placement.h"
#include "platform/services/services.h"
#include "resources/statistics_template.h"
#include "slots/slot_signals.h"
#include "viewstate/coordinates_dialogs.h"
#include "viewstate/ratio_text.h"
#include "viewstate/region_editing.h"
#include "viewstate/viewer_state.h"

namespace nivora {
namespace {

using namespace statistics_ids;

}  // namespace

CStatistics* CStatistics::Open(ViewerState& viewer, ui::Dialog* viewerWindow) {
    auto* w = new CStatistics(viewer);
    if (!w->CreateModeless()) return nullptr;
    // Set only after creation has succeeded, so a failed Open leaves the viewer's pointer as it
    // was. Placing comes before Show, so the window does not appear in one spot and jump to
    // another.
    viewer.statisticsWindow = w;
    const services::ScreenMetrics m = services::GetScreenMetrics();
    PlaceBesideWindow(viewerWindow, w, m.screen.width, m.screen.height, PlaceSide::Right);
    w->Show();
    return w;
}

CStatistics::CStatistics(ViewerState& viewer) : ui::Dialog(StatisticsTemplate()), viewer_(viewer) {}

void CStatistics::OnInitDialog() {
    SlotSignals& s = *viewer_.signals;
    s.hLineUpdate = s.vLineUpdate = 0;
    // OnTimer closes the window when this is 1, so a request left from an earlier window must be
    // cleared before the timer starts.
    s.statisticsCloseRequest = 0;
    StartRegionEditing(viewer_);
    const ImageRecord& r = viewer_.record;
    SetTitle(StatisticsTitle(r.slot));
    SetItemText(kDisplaySize, DisplaySizeLine(r.displayRatio));
    // Remembered so that the timer rewrites the display size only when the ratio text changes.
    shownRatio_ = r.displayRatio;
    const CanvasRect c = RegionCanvasRectAtOpening(viewer_.regionRect.left, viewer_.regionRect.top,
                                                   viewer_.regionRect.right,
                                                   viewer_.regionRect.bottom, r.displayRatio);
    viewer_.regionCanvasRect = Rect{c.left, c.top, c.right, c.bottom};
    SetItemText(kImageSize, ImageSizeLine(r.width, r.height));
    SetItemText(kFormat, FormatLine(viewer_.typeText));
    SetItemText(kRegionSize, RegionSizeLine(viewer_.regionRect.left, viewer_.regionRect.top,
                                            viewer_.regionRect.right, viewer_.regionRect.bottom));
    ShowItem(kChannel, r.isColour != 0);
    UpdateLooks();
    SetTimer(kTimerId, kTickMilliseconds);
}

// Reads the viewer's state and writes only to the controls, so it can run at any time after a
// change. The modes must be changed before the call, or the buttons show the previous state.
void CStatistics::UpdateLooks() {
    const StatisticsLooks looks =
        StatisticsLooksOf(viewer_.regionOn != 0, viewer_.cornerMode != 0, viewer_.moveMode != 0,
                          viewer_.signals->coordinateDialogOpen != 0);
    SetItemText(kRegion, looks.regionCaption);
    SetButtonLook(kRegion, looks.region);
    SetButtonLook(kCorner, looks.corner);
    SetButtonLook(kMove, looks.move);
    SetItemText(kCoordinates, looks.coordinatesCaption);
    SetButtonLook(kCoordinates, looks.coordinates);
    EnableItem(kRegionSize, looks.regionSizeEnabled);
    // A monochrome image has no channel button; a colour image shows its selection.
    if (viewer_.record.isColour) {
        const nivora::ChannelButton b = StatisticsChannelButton(viewer_.channelSelection[1]);
        SetItemText(kChannel, b.caption);
        SetButtonLook(kChannel, b.look);
    }
}

void CStatistics::Readout() {
    const ImageRecord& r = viewer_.record;
    // A resting mouse ends the readout here. The remembered position starts at -1000000 on both
    // axes, far outside a window, so the first real position gets through.
    if (viewer_.cursorClientX == lastCursorX_ && viewer_.cursorClientY == lastCursorY_) return;
    lastCursorX_ = viewer_.cursorClientX;
    lastCursorY_ = viewer_.cursorClientY;
    const ImagePixel p = ClientToImagePixel(viewer_.cursorClientX, viewer_.cursorClientY, r.width,
                                            r.height, WToF(r.displayRatio));
    viewer_.cursorImageX = static_cast<std::uint16_t>(p.column);
    viewer_.cursorImageY = static_cast<std::uint16_t>(p.row);
    const ReadoutTexts t = ReadoutTextsFor(p, r.isColour == 1, viewer_.cursorValue.data());
    SetItemText(kLocation, t.location);
    SetItemText(kValue1, t.value1);
    SetItemText(kValue2, t.value2);
    SetItemText(kValue3, t.value3);
}

void CStatistics::OnTimer(int id) {
    if (id != kTimerId) return;
    SlotSignals& s = *viewer_.signals;
    FollowHideRequest(*this, hide_, Signals().hideRequests[kHideStatistics]);
    if (s.viewerOpen == 1) {
        const ImageRecord& r = viewer_.record;
        if (r.displayRatio != shownRatio_) {
            shownRatio_ = r.displayRatio;
            SetItemText(kDisplaySize, DisplaySizeLine(r.displayRatio));
        }
        Readout();
        for (int e : {kMax, kMin, kMean, kStd}) EnableItem(e, true);
        // With no result the four entries keep their previous figures instead of being blanked.
        if (auto t = StatisticsTextsFor(r, viewer_.channelSelection[1])) {
            SetItemText(kMax, t->maximum);
            SetItemText(kMin, t->minimum);
            SetItemText(kMean, t->mean);
            SetItemText(kStd, t->stdDev);
        }
        SetItemText(kRegionSize,
                    RegionSizeLine(viewer_.regionRect.left, viewer_.regionRect.top,
                                   viewer_.regionRect.right, viewer_.regionRect.bottom));
        // These are the two flags CoordinatesButton passes along when it opens the coordinates
        // dialog; a flag found set ends the matching mode on this tick.
        if (ConsumeFlag(cornerButtonRefresh)) EndCornerEditing();
        if (ConsumeFlag(moveButtonRefresh)) EndMoving();
        SetItemText(kFormat, FormatLine(viewer_.typeText));
        SetItemText(kImageSize, ImageSizeLine(r.width, r.height));
    }
    // The coordinates dialog closes itself (its close box, the region switched off); the
    // H-V button follows it here.
    UpdateLooks();
    // Kept as the last step because it destroys the window; code added after it would work on a
    // window that is gone.
    if (s.statisticsCloseRequest == 1) CloseOnRequest();
}

void CStatistics::EndCornerEditing() {
    // The mode is left first, since UpdateLooks reads cornerMode to draw the button.
    LeaveCornerMode(viewer_);
    UpdateLooks();
    Invalidate();
}

void CStatistics::EndMoving() {
    LeaveMoveMode(viewer_);
    UpdateLooks();
    Invalidate();
}

// Corner editing and moving take over from typed coordinates.
void CStatistics::LeaveTypedCoordinates() {
    if (viewer_.coordinatesDialogs) viewer_.coordinatesDialogs->LeaveEditStateOfLast();
}

void CStatistics::RegionButton() {
    ToggleRegion(viewer_);
    UpdateLooks();
}

void CStatistics::CornerButton() {
    // Typed coordinates are left only when the toggle returns true; the other direction does not
    // touch them.
    if (ToggleCornerMode(viewer_)) LeaveTypedCoordinates();
    UpdateLooks();
    Invalidate();
}

void CStatistics::MoveButton() {
    if (ToggleMoveMode(viewer_)) LeaveTypedCoordinates();
    UpdateLooks();
}

void CStatistics::CoordinatesButton() {
    // A true result asks for the dialog to be opened, which also needs the viewer's
    // coordinatesDialogs to exist. The looks are updated in either case.
    if (ToggleCoordinatesDialog(viewer_) && viewer_.coordinatesDialogs)
        viewer_.coordinatesDialogs->Open(viewer_, cornerButtonRefresh, moveButtonRefresh, this);
    UpdateLooks();
    Invalidate();
}

// Writes straight into the viewer's selection, which the next tick passes to StatisticsTextsFor,
// so the figures follow within about 100 ms. A monochrome image is held at 0.
void CStatistics::ChannelButton() {
    std::uint32_t& selection = viewer_.channelSelection[1];
    if (!viewer_.record.isColour) {
        selection = 0;
        return;
    }
    selection = NextColourSelection(selection);
    UpdateLooks();
}

void CStatistics::OnCommand(int id) {
    switch (id) {
        case kRegion: RegionButton(); break;
        case kCorner: CornerButton(); break;
        case kMove: MoveButton(); break;
        case kCoordinates: CoordinatesButton(); break;
        case kChannel: ChannelButton(); break;
        default: break;
    }
}

// Claims Enter and Escape without acting on them.
bool CStatistics::OnKeyFilter(const ui::KeyEvent& key) {
    return key.key == ui::key::kEnter || key.key == ui::key::kEscape;
}

void CStatistics::ReleaseAndDestroy(bool byUser) {
    viewer_.signals->statisticsOpen = 0;
    EndRegionEditing(viewer_, byUser);
    // Cleared before DestroyWindow so that OnDestroy no longer finds this window in the pointer
    // and does not run its own cleanup on top of EndRegionEditing.
    viewer_.statisticsWindow = nullptr;
    DestroyWindow();
}

// The user's close also switches the region off and redraws the histogram; a close the
// slot asks for leaves both to whoever asked.
void CStatistics::OnClose() { ReleaseAndDestroy(true); }

void CStatistics::CloseOnRequest() {
    // The request is cleared first, while the window still exists; nothing may follow
    // ReleaseAndDestroy.
    viewer_.signals->statisticsCloseRequest = 0;
    ReleaseAndDestroy(false);
}

// After a close through ReleaseAndDestroy the pointer is already null and nothing happens here.
// The comparison also protects a different window that the viewer may point at by then.
void CStatistics::OnDestroy() {
    // Destroyed any other way (the harness, the end of the program): leave no dangling
    // reference and no corner editing behind.
    if (viewer_.statisticsWindow == this) {
        StatisticsWindowGone(viewer_);
        viewer_.statisticsWindow = nullptr;
    }
}

}  // namespace nivora
