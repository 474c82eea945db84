#include "analysis/windows/statistics_window.h"

#include "analysis/level_depth.h"
#include "analysis/statistics_view_text.h"
#include "app/slot_signals.h"
#include "dialogs/windows/follow_hide_request.h"
#include "dialogs/windows/window_placement.h"
#include "platform/services/services.h"
#include "resources/statistics_template.h"
#include "viewer/ratio_text.h"
#include "viewer/viewer_state.h"
#include "viewer/windows/coordinate_dialog.h"

namespace nivora {
namespace {

using namespace statistics_ids;

}  // namespace

CStatistics* CStatistics::Open(ViewerState& viewer, ui::Dialog* viewerWindow) {
    auto* w = new CStatistics(viewer);
    if (!w->CreateModeless()) return nullptr;
    viewer.statisticsWindow = w;
    const services::ScreenMetrics m = services::GetScreenMetrics();
    PlaceBesideWindow(viewerWindow, w, m.screen.width, m.screen.height, PlaceSide::Right);
    w->Show();
    return w;
}

CStatistics::CStatistics(ViewerState& viewer) : ui::Dialog(StatisticsTemplate()), viewer_(viewer) {}

void CStatistics::Look(int id, const ButtonLook& look) {
    SetColorButtonLooks(id, {look.face[0], look.face[1], look.face[2]},
                        {look.text[0], look.text[1], look.text[2]}, look.raised);
    EnableItem(id, look.enabled);
}

void CStatistics::OnInitDialog() {
    SlotSignals& s = *viewer_.signals;
    s.hLineUpdate = s.vLineUpdate = 0;
    viewer_.regionOn = 0;
    s.statisticsCloseRequest = s.regionOffRequest = 0;
    s.coordinateDialogOpen = s.coordinateCloseRequest = 0;
    viewer_.cornerMode = viewer_.moveMode = viewer_.coordinateEditMode = 0;
    ShowRegionButtons(false);
    SetItemText(kChannel, "RGB");
    Look(kChannel, kStatsLookReady);
    const ImageRecord& r = viewer_.record;
    SetTitle(StatisticsTitle(r.slot));
    SetItemText(kDisplaySize, DisplaySizeLine(r.displayRatio));
    shownRatio_ = r.displayRatio;
    const CanvasRect c = RegionCanvasRectAtOpening(viewer_.regionRect.left, viewer_.regionRect.top,
                                                   viewer_.regionRect.right,
                                                   viewer_.regionRect.bottom, r.displayRatio);
    viewer_.regionCanvasRect = Rect{c.left, c.top, c.right, c.bottom};
    SetItemText(kImageSize, ImageSizeLine(r.width, r.height));
    SetItemText(kFormat, FormatLine(viewer_.typeText));
    SetItemText(kRegionSize, RegionSizeLine(viewer_.regionRect.left, viewer_.regionRect.top,
                                            viewer_.regionRect.right, viewer_.regionRect.bottom));
    if (r.isColour) {
        ShowChannel(viewer_.channelSelection[1]);
    } else {
        ShowItem(kChannel, false);
        shownStatsChannel_ = 0;
    }
    SetTimer(kTimerId, kTickMilliseconds);
}

void CStatistics::ShowChannel(std::uint32_t selection) {
    const nivora::ChannelButton b = StatisticsChannelButton(selection);
    SetItemText(kChannel, b.caption);
    Look(kChannel, b.look);
    ShowItem(kChannel, true);
    shownStatsChannel_ = selection;
}

void CStatistics::Readout() {
    const ImageRecord& r = viewer_.record;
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
    if (s.coordinateDialogOpen != coordinateOpenSeen_ && s.coordinateDialogOpen == 0) {
        SetItemText(kCoordinates, "H-V ON");
        // "REGION OFF" closes the dialog too; H-V stays unavailable while the region is off.
        Look(kCoordinates, viewer_.regionOn == 1 ? kStatsLookReady : kStatsLookUnavailable);
    }
    coordinateOpenSeen_ = s.coordinateDialogOpen;
    if (s.viewerOpen == 1) {
        const ImageRecord& r = viewer_.record;
        if (r.displayRatio != shownRatio_) {
            shownRatio_ = r.displayRatio;
            SetItemText(kDisplaySize, DisplaySizeLine(r.displayRatio));
        }
        Readout();
        for (int e : {kMax, kMin, kMean, kStd}) EnableItem(e, true);
        if (auto t = StatisticsTextsFor(r, viewer_.channelSelection[1])) {
            SetItemText(kMax, t->maximum);
            SetItemText(kMin, t->minimum);
            SetItemText(kMean, t->mean);
            SetItemText(kStd, t->stdDev);
        }
        SetItemText(kRegionSize,
                    RegionSizeLine(viewer_.regionRect.left, viewer_.regionRect.top,
                                   viewer_.regionRect.right, viewer_.regionRect.bottom));
        if (cornerButtonRefresh) {
            cornerButtonRefresh = 0;
            EndCornerEditing();
        }
        if (moveButtonRefresh) {
            moveButtonRefresh = 0;
            EndMoving();
        }
        SetItemText(kFormat, FormatLine(viewer_.typeText));
        SetItemText(kImageSize, ImageSizeLine(r.width, r.height));
    }
    if (s.statisticsCloseRequest == 1) CloseOnRequest();
}

void CStatistics::EndCornerEditing() {
    viewer_.cornerMode = 0;
    Look(kCorner, kStatsLookReady);
    Invalidate();
    viewer_.markerAHide = 1;
}

void CStatistics::EndMoving() {
    viewer_.moveMode = 0;
    Look(kMove, kStatsLookReady);
    Invalidate();
    viewer_.markerBHide = 1;
}

// Corner editing and moving take over from typed coordinates.
void CStatistics::LeaveCoordinateEditing() {
    if (!viewer_.signals->coordinateDialogOpen) return;
    if (CCoordinate* c = CCoordinate::Last()) c->LeaveEditState();
}

void CStatistics::ShowRegionButtons(bool regionOn) {
    SetItemText(kRegion, regionOn ? "REGION OFF" : "REGION ON");
    Look(kRegion, regionOn ? kStatsLookRegionOn : kStatsLookReady);
    const ButtonLook& editing = regionOn ? kStatsLookReady : kStatsLookUnavailable;
    Look(kCorner, editing);
    Look(kMove, editing);
    SetItemText(kCoordinates, "H-V ON");
    Look(kCoordinates, editing);
}

void CStatistics::RegionButton() {
    SlotSignals& s = *viewer_.signals;
    if (viewer_.regionOn == 1) {
        viewer_.regionOn = 0;
        s.regionOffRequest = 1;
        viewer_.moveMode = viewer_.cornerMode = viewer_.coordinateEditMode = 0;
        s.coordinateDialogOpen = 0;
        ShowRegionButtons(false);
        EnableItem(kRegionSize, false);
        s.coordinateCloseRequest = 1;
        viewer_.markerAHide = viewer_.markerBHide = 1;
    } else {
        viewer_.regionOn = 1;
        viewer_.cornerMode = viewer_.moveMode = 0;
        s.coordinateDialogOpen = s.coordinateCloseRequest = 0;
        ShowRegionButtons(true);
        EnableItem(kRegionSize, true);
    }
    s.hProfileRefresh = s.vProfileRefresh = s.histogramRefresh = 1;
    if (viewer_.relayoutRequest) *viewer_.relayoutRequest = 1;
}

void CStatistics::CornerButton() {
    SlotSignals& s = *viewer_.signals;
    if (viewer_.cornerMode == 1) {
        EndCornerEditing();
    } else {
        viewer_.cornerMode = 1;
        viewer_.moveMode = 0;
        LeaveCoordinateEditing();
        Look(kCorner, kStatsLookModeActive);
        Look(kMove, kStatsLookReady);
        viewer_.markerAShow = 1;
    }
    s.regionEditNotify = 1;
    Invalidate();
}

void CStatistics::MoveButton() {
    SlotSignals& s = *viewer_.signals;
    if (viewer_.regionOn == 0) {
        s.regionEditNotify = 1;
        return;
    }
    if (viewer_.moveMode == 1) {
        viewer_.markerBHide = 1;
        EndMoving();
    } else {
        viewer_.moveMode = 1;
        viewer_.cornerMode = 0;
        viewer_.markerAHide = 1;
        LeaveCoordinateEditing();
        Look(kCorner, kStatsLookReady);
        Look(kMove, kStatsLookModeActive);
        viewer_.markerBShow = 1;
    }
    s.regionEditNotify = 1;
}

void CStatistics::CoordinatesButton() {
    SlotSignals& s = *viewer_.signals;
    if (s.coordinateDialogOpen) {
        s.coordinateDialogOpen = 0;
        viewer_.coordinateEditMode = 0;
        SetItemText(kCoordinates, "H-V ON");
        s.coordinateCloseRequest = 1;
    } else {
        s.coordinateDialogOpen = 1;
        if (viewer_.regionOn == 1) {
            SetItemText(kCoordinates, "H-V OFF");
            CCoordinate::Open(viewer_, cornerButtonRefresh, moveButtonRefresh, this);
        }
    }
    Invalidate();
}

void CStatistics::ChannelButton() {
    std::uint32_t& selection = viewer_.channelSelection[1];
    if (!viewer_.record.isColour) {
        selection = 0;
        return;
    }
    selection = NextColourSelection(selection);
    ShowChannel(selection);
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

bool CStatistics::OnKeyFilter(const ui::KeyEvent& key) {
    return key.key == ui::key::kEnter || key.key == ui::key::kEscape;
}

void CStatistics::ReleaseAndDestroy() {
    SlotSignals& s = *viewer_.signals;
    s.statisticsOpen = 0;
    if (s.viewerOpen == 1) viewer_.moveMode = viewer_.cornerMode = 0;
    s.regionOffRequest = s.coordinateCloseRequest = 1;
    s.hProfileRefresh = s.vProfileRefresh = 1;
    viewer_.statisticsWindow = nullptr;
    DestroyWindow();
}

void CStatistics::OnClose() {
    SlotSignals& s = *viewer_.signals;
    // The user's close also switches the region off and redraws the histogram; a close the
    // slot asks for leaves both to whoever asked.
    viewer_.regionOn = 0;
    viewer_.markerAHide = 1;
    s.histogramRefresh = 1;
    ReleaseAndDestroy();
}

void CStatistics::CloseOnRequest() {
    viewer_.signals->statisticsCloseRequest = 0;
    ReleaseAndDestroy();
}

void CStatistics::OnDestroy() {
    // Destroyed any other way (the harness, the end of the program): leave no dangling
    // reference and no corner editing behind.
    if (viewer_.statisticsWindow == this) {
        if (viewer_.signals->viewerOpen == 1) viewer_.cornerMode = 0;
        viewer_.statisticsWindow = nullptr;
    }
}

}  // namespace nivora
