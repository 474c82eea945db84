/*
 * Shows the facts of one viewer's image in a modeless dialog. The file's own lines are written
 * once at the start; display size, region and pages are rewritten on each tick while the viewer is
 * open. Open raises the slot's imageInfoOpen flag, and both ways of closing, by the user or by
 * imageInfoCloseRequest, lower it before the window is destroyed, so that the slot can open
 * another.
 */
#include "analysis/windows/image_info_window.h"

#include "analysis/image_info_text.h"
#include "dialogs/windows/follow_hide_request.h"
#include "imagefile/text_helpers.h"
#include "resources/image_info_template.h"
#include "slots/slot_signals.h"
#include "viewstate/viewer_state.h"

namespace nivora {
namespace {

using namespace image_info_ids;

}  // namespace

CImageInfo* CImageInfo::Open(ViewerState& viewer, ui::Point openingPoint) {
    SlotSignals& s = *viewer.signals;
    if (s.imageInfoOpen) return nullptr;
    auto* w = new CImageInfo(viewer, openingPoint);
    s.imageInfoOpen = 1;
    s.imageInfoCloseRequest = 0;
    if (!w->CreateModeless()) {
        // Taken back on failure, or the slot would refuse each later Open.
        s.imageInfoOpen = 0;
        return nullptr;
    }
    w->Show();
    return w;
}

CImageInfo::CImageInfo(ViewerState& viewer, ui::Point openingPoint)
    : ui::Dialog(ImageInfoTemplate()),
      viewer_(viewer),
      signals_(*viewer.signals),
      openingPoint_(openingPoint) {}

void CImageInfo::RefreshLines() {
    SetItemText(kDisplay, ImageInfoDisplayLine(viewer_.record.displayRatio));
    const Region& r = viewer_.regionRect;
    const RegionLines lines =
        ImageInfoRegionLines(viewer_.regionOn != 0, r.left, r.top, r.right, r.bottom);
    SetItemText(kRegionSize, lines.size);
    SetItemText(kRegionCount, lines.count);
    SetItemText(kPages,
                ImageInfoPageLine(viewer_.pageShown, viewer_.pageCount, viewer_.pagesLeftOut));
}

void CImageInfo::OnInitDialog() {
    const ImageRecord& rec = viewer_.record;
    const SlotSignals& s = *viewer_.signals;
    SetTitle(ImageInfoTitle(rec.slot));
    SetWindowPos(openingPoint_);
    SetItemText(kFolder, ImageInfoFolderLine(rec.sourcePath));
    SetItemText(kFileName, ImageInfoFileNameLine(rec.fileName));
    SetItemText(kFormat, ImageInfoFormatLine(rec, viewer_.typeText));
    SetItemText(kSize, ImageInfoSizeLine(s.imageWidth, s.imageHeight));
    // Fills the changing lines at once instead of leaving them until the first tick.
    RefreshLines();
    SetItemText(kPixels, ImageInfoPixelCountLine(s.imageWidth, s.imageHeight));
    SetTimer(kTimerId, kTickMilliseconds);
}

void CImageInfo::OnTimer(int id) {
    if (id != kTimerId) return;
    SlotSignals& s = *viewer_.signals;
    FollowHideRequest(*this, hide_, Signals().hideRequests[kHideImageInfo]);
    // Once the viewer is no longer open, the lines keep their last texts.
    if (s.viewerOpen == 1) RefreshLines();
    if (s.imageInfoCloseRequest == 1) {
        s.imageInfoOpen = 0;
        // Cleared before DestroyWindow, so OnDestroy finds no request and has nothing left to do.
        s.imageInfoCloseRequest = 0;
        DestroyWindow();
    }
}

bool CImageInfo::OnKeyFilter(const ui::KeyEvent& key) {
    return key.key == ui::key::kEnter || key.key == ui::key::kEscape;
}

void CImageInfo::OnContextMenu(ui::Point screen) {
    const ui::Rect label = GetItemRect(kFileName);
    // The label's rectangle is in client coordinates and the click in screen ones, so the
    // rectangle is moved before comparing.
    const ui::Point topLeft = ClientToScreen({label.left, label.top});
    const ui::Rect onScreen{topLeft.x, topLeft.y, topLeft.x + (label.right - label.left),
                            topLeft.y + (label.bottom - label.top)};
    // Right and bottom are exclusive: a label spanning 10 to 110 takes a click at 109 but not at
    // 110.
    if (screen.x < onScreen.left || screen.x >= onScreen.right || screen.y < onScreen.top ||
        screen.y >= onScreen.bottom)
        return;
    ui::MenuItem item;
    item.id = kCopyFullPathCommand;
    item.text = kCopyFullPathText;
    TrackPopupMenu({item}, screen);
    // The path is copied when the menu closes, whether the item was chosen or not.
    CopyTextToClipboard(viewer_.record.sourcePath);
}

void CImageInfo::OnClose() {
    // Goes through signals_, not viewer_, because the viewer may be gone by now.
    signals_.imageInfoOpen = 0;
    signals_.imageInfoCloseRequest = 0;
    DestroyWindow();
}

void CImageInfo::OnDestroy() {
    // Destroyed some other way while its viewer asked it to close: the viewer must still see
    // the window gone, or the slot would keep an image info window that no longer exists.
    if (signals_.imageInfoCloseRequest == 1) {
        signals_.imageInfoOpen = 0;
        signals_.imageInfoCloseRequest = 0;
    }
}

}  // namespace nivora
