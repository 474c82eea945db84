// The viewer's display size: the size commands, the wheel and the re-layout.

#include "viewer/windows/display_window.h"

#include "platform/services/services.h"
#include "settings/app_settings.h"
#include "slots/slot_signals.h"
#include "viewer/windows/value_entry.h"
#include "viewer/windows/viewer_messages.h"
#include "viewer/zoom.h"
#include "viewstate/ratio_text.h"

namespace nivora {

// ---- display size --------------------------------------------------------------------------

void CDisplay::Relayout() {
    const double r = Ratio();
    const int w = ClientLength(DisplayedLength(record.width, r));
    const int h = ClientLength(DisplayedLength(record.height, r));
    // The display bitmap never changes while the viewer lives: it is read once, and a
    // re-layout after a click or a size change only repaints.
    if (!canvas.State().image.HasBitmap()) canvas.TakePicture(record, imported_.picture);
    canvas.SetRegion(regionRect, r);
    regionCanvasRect = canvas.State().regionDisplay;
    canvas.SetLines(signals->hLineRow, signals->vLineColumn);
    if (pendingOffset.x != 0 || pendingOffset.y != 0) {
        const ui::Rect a = GetWindowRect();
        SetWindowPos({a.left - pendingOffset.x, a.top - pendingOffset.y});
    }
    SetClientSize(w, h);
    MoveItem(display_ids::kCanvas, {0, 0, w, h});
    InvalidateItem(display_ids::kCanvas);
    pendingOffset = Point{};
    UpdateCaption();
}

bool CDisplay::SetDisplaySize(const std::string& ratioText) {
    return SetDisplaySizeKeeping(ratioText, contextPoint);
}

bool CDisplay::SetDisplaySizeKeeping(const std::string& ratioText, ui::Point screen) {
    if (!ZoomFitsShown(record, ratioText, this)) return false;
    pendingOffset = FixedPointOffset(ScreenToClient(screen), Ratio(), WToF(ratioText));
    record.displayRatio = ratioText;
    RequestRelayout();
    return true;
}

void CDisplay::SetDisplaySizeByValue() {
    const ui::Point at = services::CursorPos();
    CValueEntry entry(record, at);
    entry.RunModal(this);
    RequestRelayout();
}

void CDisplay::FitToMonitor() {
    const services::ScreenMetrics m = services::GetScreenMetrics();
    const ui::Rect frame = GetWindowRect();
    const ui::Point client = ClientToScreen({0, 0});
    const ui::Rect clientRect = GetClientRect();
    const FrameExtents extents{client.x - frame.left, client.y - frame.top,
                               static_cast<int>(frame.right - (client.x + clientRect.Width())),
                               static_cast<int>(frame.bottom - (client.y + clientRect.Height()))};
    const Rect work{m.workArea.left, m.workArea.top, m.workArea.right, m.workArea.bottom};
    const FitToMonitorResult fit =
        services::FramesStayOnDesktop()
            ? FitToMonitorFramed(work, record.width, record.height, extents)
            : nivora::FitToMonitor(work, record.width, record.height, extents.left, extents.top);
    record.displayRatio = fit.ratioText;
    SetWindowPos({fit.windowPosition.x, fit.windowPosition.y});
    RequestRelayout();
}

void CDisplay::DefinedSize() {
    std::string text;
    // A value that cannot be read gives no size at all; the viewer keeps the one it has.
    if (!ReadSettingValue(*settingsPath, "IMG_SIZE=", text)) return;
    const double next = WToF(text);
    if (!(next > 0.0)) return;
    // The default may have been saved for a smaller image: beyond the display limit this
    // window would need many gigabytes, so it is refused like any other size.
    const std::string ratioText = RatioToText(next);
    if (!ZoomFitsShown(record, ratioText, this)) return;
    pendingOffset = FixedPointOffset(ScreenToClient(contextPoint), Ratio(), next);
    record.displayRatio = ratioText;
    RequestRelayout();
}

void CDisplay::SaveAsDefaultSize() {
    const std::string text = DefaultSizeText(record.displayRatio);
    settings->IMG_SIZE = text;
    WriteSettingValue(*settingsPath, "IMG_SIZE=", text);
    // The main window's display size box shows the new default on its next tick.
    Signals().defaultSizeSaved = 1;
}

void CDisplay::OnWheel(int delta, ui::Point screen) { WheelZoom(delta, screen); }

void CDisplay::WheelZoom(int delta, ui::Point screen) {
    if (closed_) return;
    if (zoomBusy == 1) return;
    zoomBusy = 1;
    const WheelStep step = WheelZoomStep(Ratio(), WToI(record.displayRatio), delta);
    if (step.clearBusy) zoomBusy = 0;
    if (!ZoomFitsShown(record, step.ratioText, this)) {
        RequestRelayout();
        return;
    }
    pendingOffset = FixedPointOffset(ScreenToClient(screen), Ratio(), step.percent / 100.0);
    record.displayRatio = step.ratioText;
    ShowTooltip(WheelTooltipText(record.displayRatio), screen, kWheelTooltipMilliseconds);
    RequestRelayout();
}

}  // namespace nivora
