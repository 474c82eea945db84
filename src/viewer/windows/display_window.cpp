#include "viewer/windows/display_window.h"

#include <algorithm>
#include <cmath>

#include "analysis/profile_sampling.h"
#include "analysis/windows/ask_save_path.h"
#include "analysis/windows/histogram_window.h"
#include "analysis/windows/image_info_window.h"
#include "analysis/windows/profile_window.h"
#include "analysis/windows/statistics_window.h"
#include "app/slot_signals.h"
#include "app/work_folder.h"
#include "dialogs/dialog_titles.h"
#include "imagefile/pixel_loading.h"
#include "platform/draw/raster.h"
#include "platform/services/services.h"
#include "resources/display_template.h"
#include "settings/app_settings.h"
#include "viewer/menu_state.h"
#include "viewer/ratio_text.h"
#include "viewer/region_save.h"
#include "viewer/viewer_caption.h"
#include "viewer/windows/coordinate_dialog.h"
#include "viewer/windows/value_entry.h"
#include "viewer/windows/viewer_messages.h"
#include "viewer/zoom.h"

namespace nivora {
namespace {

// The same size with its top-left at `topLeft`.
Rect OffsetTo(const Rect& r, Point topLeft) {
    return Rect{topLeft.x, topLeft.y, static_cast<std::int32_t>(topLeft.x + r.Width()),
                static_cast<std::int32_t>(topLeft.y + r.Height())};
}

}  // namespace

CDisplay* CDisplay::Open(const ImageRecord& record, SlotSignals& signals,
                         std::uint8_t& relayoutRequest, AppSettings& settings,
                         const std::string& settingsPath) {
    relayoutRequest = 0;
    auto* viewer = new CDisplay(record, signals, relayoutRequest, settings, settingsPath);
    if (!viewer->CreateModeless()) {
        delete viewer;  // never created, so it cannot delete itself
        return nullptr;
    }
    relayoutRequest = 1;
    return viewer;
}

CDisplay::CDisplay(const ImageRecord& rec, SlotSignals& slotSignals, std::uint8_t& relayout,
                   AppSettings& appSettings, const std::string& path)
    : ui::Dialog(DisplayTemplate()) {
    record = rec;
    signals = &slotSignals;
    relayoutRequest = &relayout;
    settings = &appSettings;
    settingsPath = &path;
}

CDisplay::~CDisplay() = default;

double CDisplay::Ratio() const { return WToF(record.displayRatio); }

void CDisplay::RequestRelayout() { *relayoutRequest = 1; }

void CDisplay::RaiseViewSignals() {
    signals->viewChanged = 1;
    signals->hLineUpdate = 1;
    signals->vLineUpdate = 1;
}

void CDisplay::ReadDrawingStyles() { canvas.ReadStyles(*settings); }

void CDisplay::UpdateCaption() {
    captionText = CaptionOf(record, settings->CAP_STYLE);
    SetTitle(captionText);
}

// ---- start ---------------------------------------------------------------------------------

void CDisplay::OnInitDialog() {
    Signals().openViewerCount += 1;

    markerA = kHandleTopLeft;
    markerB = kHandleCentre;
    canvas.HideHandle();
    record.appliedRatio = "0.5";
    canvas.SetOverlay(false);

    ReadDrawingStyles();
    canvas.SetHLineVisible(false);
    canvas.SetVLineVisible(false);

    SlotSignals& s = *signals;
    s.viewerCloseRequest = 0;
    s.viewerOpen = 1;
    s.statisticsOpen = 0;
    cornerMode = moveMode = coordinateEditMode = 0;
    s.histogramOpen = s.coordinateDialogOpen = 0;
    s.hProfileRefresh = s.vProfileRefresh = s.hLineUpdate = s.vLineUpdate = 0;
    hLineInitialised = vLineInitialised = 0;
    s.imageWidth = record.width;
    s.imageHeight = record.height;
    regionOn = 0;

    channelSelection.fill(record.isColour == 1 ? 4 : 0);
    const ui::Point origin = ClientToScreen({0, 0});
    canvasScreenRect = Rect{origin.x, origin.y, origin.x, origin.y};

    regionRect = DefaultRegion(record.width, record.height);
    // The history starts at the default region, so an undo before any change keeps it.
    lastRegion = undoRegion = regionRect;
    regionCanvasRect = RegionToCanvas(regionRect, Ratio());

    typeText = TypeTextOf(record);

    histogramPending = 1;
    s.hLineHideRequest = s.vLineHideRequest = 0;
    s.hProfileCloseRequest = s.vProfileCloseRequest = 0;
    s.hProfileOpen = s.vProfileOpen = 0;
    bits = record.bitsPerSample;

    UpdateCaption();

    if (AllocatePixelBuffer(record, pixels)) LoadPixels(record, pixels);
    else pixels.clear();  // the tick does no pixel work on a buffer it cannot index

    SetTimer(kTimerId, kTickMilliseconds);
    relayoutNeeded = 1;
    const services::ScreenMetrics m = services::GetScreenMetrics();
    const ui::Rect w = GetWindowRect();
    SetWindowPos({static_cast<int>(m.workArea.left + (m.workArea.Width() - w.Width()) / 2),
                  static_cast<int>(m.workArea.top + (m.workArea.Height() - w.Height()) / 2)});
}

// ---- the tick ------------------------------------------------------------------------------

void CDisplay::OnTimer(int id) {
    if (id == kTimerId) Tick();
}

void CDisplay::Tick() {
    if (closed_) {
        if (++closingTicks_ >= kCloseWaitTicks) DestroyWindow();
        return;
    }
    SlotSignals& s = *signals;
    bool repaint = false;

    if (!shownOnce) {
        if (tickCount >= 1) {
            shownOnce = 1;
            Show();
        }
        ++tickCount;
    }

    const std::uint8_t hidden = Signals().hideRequests[kHideViewers];
    if (hidden != hiddenSeen) {
        if (hidden == 1) Hide();
        else Show();
        hiddenSeen = hidden;
    }

    if ((cornerMode || moveMode || coordinateEditMode) &&
        services::IsMouseButtonDown(ui::MouseButton::Right)) {
        if (++rightHoldTicks > kRightHoldTicks) {
            rightHoldTicks = 0;
            ShowQuitSettingMenu();
            if (IsDestroyed()) return;
        }
    }

    if (ConsumeFlag(markerAShow)) { canvas.ShowHandle(markerA); repaint = true; }
    if (ConsumeFlag(markerAHide)) { canvas.HideHandle(); repaint = true; }
    if (ConsumeFlag(markerBShow)) { canvas.ShowHandle(markerB); repaint = true; }
    if (ConsumeFlag(markerBHide)) { canvas.HideHandle(); repaint = true; }

    if (ConsumeFlag(s.hLineHideRequest)) { canvas.SetHLineVisible(false); repaint = true; }
    if (ConsumeFlag(s.vLineHideRequest)) { canvas.SetVLineVisible(false); repaint = true; }

    if (ConsumeFlag(s.regionOffRequest)) {
        canvas.SetOverlay(false);
        regionOn = 0;
        repaint = true;
    }

    if (regionOn != regionOnSeen) {
        regionOnSeen = regionOn;
        if (regionOn == 1) canvas.SetRegion(regionRect, Ratio());
        canvas.SetOverlay(regionOn == 1);
        repaint = true;
    }

    if (s.hLineUpdate || s.vLineUpdate) {
        if (ConsumeFlag(s.hLineUpdate)) {
            canvas.SetLines(s.hLineRow, canvas.State().vLineColumn);
            canvas.SetHLineVisible(hLineShown != 0);
        }
        if (ConsumeFlag(s.vLineUpdate)) {
            canvas.SetLines(canvas.State().hLineRow, s.vLineColumn);
            canvas.SetVLineVisible(vLineShown != 0);
        }
        ReadDrawingStyles();
        repaint = true;
    }

    if (TrackRegionHistory(regionRect, lastRegion, undoRegion) && regionOn) {
        canvas.SetRegion(regionRect, Ratio());
        repaint = true;
    }

    if (ConsumeFlag(s.viewerCloseRequest)) {
        // Close All relies on this: the slot is only free again once its bitmap is gone.
        CloseSteps(true);
        return;
    }

    const ui::Point origin = ClientToScreen({0, 0});
    canvasScreenRect = OffsetTo(canvasScreenRect, origin);

    bool computed = false;
    if (s.hProfileOpen || s.vProfileOpen || s.histogramOpen || s.statisticsOpen) {
        const ui::Point c = ScreenToClient(services::CursorPos());
        cursorClientX = c.x;
        cursorClientY = c.y + 1;
        TickComputation();
        computed = true;
    }

    if (relayoutNeeded || *relayoutRequest) {
        relayoutNeeded = 0;
        *relayoutRequest = 0;
        Relayout();
        record.appliedRatio = record.displayRatio;
        zoomBusy = 0;
        const ui::Rect item = GetItemRect(kCanvasId);
        const ui::Point topLeft = ClientToScreen({item.left, item.top});
        canvasScreenRect = OffsetTo(item, topLeft);
        s.viewChanged = s.hProfileRefresh = s.vProfileRefresh = 1;
        s.hLineUpdate = s.vLineUpdate = 1;
        if (computed) s.histogramRefresh = 1;
        InvalidateItem(kCanvasId);
        UpdateNow();
        return;
    }
    if (repaint) InvalidateItem(kCanvasId);
}

void CDisplay::TickComputation() {
    SlotSignals& s = *signals;
    const int width = record.width, height = record.height;
    if (width == 0 || height == 0) return;
    const double r = Ratio();
    auto toImage = [r](std::int32_t client, int limit) {
        const double v = r > 0.0 ? std::trunc(client / r) : 0.0;
        return static_cast<std::uint16_t>(std::clamp(v, 0.0, double(limit - 1)));
    };
    cursorImageX = toImage(cursorClientX, width);
    cursorImageY = toImage(cursorClientY, height);

    const bool colour = record.isColour == 1;
    const std::size_t planes = colour ? 3 : 1;
    const std::size_t at = (std::size_t(cursorImageY) * width + cursorImageX) * planes;
    if (at + planes <= pixels.size()) {
        if (colour) cursorValue = {pixels[at + 2], pixels[at + 1], pixels[at]};
        else cursorValue[0] = pixels[at];
    }

    ProfileLines lines{s.hLineRow, s.vLineColumn, s.hLineRowKept, s.vLineColumnKept};
    const LineChange change = ApplyLineRules(lines, {width, height, regionRect, regionOn != 0});
    s.hLineRow = lines.hLineRow;
    s.vLineColumn = lines.vLineColumn;
    s.hLineRowKept = lines.hLineRowKept;
    s.vLineColumnKept = lines.vLineColumnKept;
    if (change.hRefresh) s.hProfileRefresh = 1;
    if (change.vRefresh) s.vProfileRefresh = 1;

    if (pixels.empty()) return;
    ProfileTickInputs p;
    p.pixels = &pixels;
    p.width = record.width;
    p.height = record.height;
    p.isColour = colour;
    p.region = {regionOn != 0, regionRect.left, regionRect.top, regionRect.right,
                regionRect.bottom};
    p.hProfileOpen = s.hProfileOpen != 0;
    p.vProfileOpen = s.vProfileOpen != 0;
    p.hLineRow = s.hLineRow;
    p.vLineColumn = s.vLineColumn;
    p.hSelection = channelSelection[2];
    p.vSelection = channelSelection[3];
    SampleProfiles(p, profiles);

    HistogramTickInputs h;
    h.pixels = &pixels;
    h.width = record.width;
    h.height = record.height;
    h.isColour = colour;
    h.regionOn = regionOn != 0;
    h.left = regionRect.left;
    h.top = regionRect.top;
    h.right = regionRect.right;
    h.bottom = regionRect.bottom;
    h.bits = bits;
    h.histogramOpen = s.histogramOpen != 0;
    histogramComputer_.Update(h, histograms, record, histogramPending);
}

// ---- display size --------------------------------------------------------------------------

void CDisplay::Relayout() {
    const double r = Ratio();
    const int w = DisplayedLength(record.width, r);
    const int h = DisplayedLength(record.height, r);
    // The display bitmap never changes while the viewer lives: it is read once, and a
    // re-layout after a click or a size change only repaints.
    if (!canvas.State().image.HasBitmap()) canvas.LoadDisplayBitmap(record.displayBitmapPath);
    canvas.SetRegion(regionRect, r);
    regionCanvasRect = canvas.State().regionDisplay;
    canvas.SetLines(signals->hLineRow, signals->vLineColumn);
    if (pendingOffset.x != 0 || pendingOffset.y != 0) {
        const ui::Rect a = GetWindowRect();
        SetWindowPos({a.left - pendingOffset.x, a.top - pendingOffset.y});
    }
    SetClientSize(w, h);
    MoveItem(kCanvasId, {0, 0, w, h});
    InvalidateItem(kCanvasId);
    pendingOffset = Point{};
    UpdateCaption();
}

bool CDisplay::SetDisplaySize(const std::string& ratioText) {
    if (!ZoomFitsShown(record, ratioText, this)) return false;
    pendingOffset = FixedPointOffset(ScreenToClient(contextPoint),
                                     Ratio(), WToF(ratioText));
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
    const Rect work{m.workArea.left, m.workArea.top, m.workArea.right, m.workArea.bottom};
    const FitToMonitorResult fit = nivora::FitToMonitor(
        work, record.width, record.height, client.x - frame.left, client.y - frame.top);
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
    pendingOffset = FixedPointOffset(ScreenToClient(contextPoint),
                                     Ratio(), next);
    record.displayRatio = RatioToText(next);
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

// ---- region and lines ----------------------------------------------------------------------

std::int32_t CDisplay::FindNearestHandle(bool withCentre) const {
    if (!IsCreated() || IsDestroyed()) return -1;
    const ui::Point c = ScreenToClient(services::CursorPos());
    return nivora::FindNearestHandle(regionRect, Ratio(), c, withCentre);
}

void CDisplay::LeftClick(const ui::MouseEvent& event) {
    SlotSignals& s = *signals;
    savedHLine = s.hLineRow;
    savedVLine = s.vLineColumn;
    const double r = Ratio();
    if (cornerMode || moveMode) {
        const RegionEdit edit = EditRegionByClick(regionRect, event.client, r,
                                                  cornerMode != 0, markerA, markerB,
                                                  record.width, record.height);
        regionRect = edit.region;
        clickRow = edit.clickRow;
        clickColumn = edit.clickColumn;
        regionCanvasRect = RegionToCanvas(regionRect, r);
        s.viewChanged = s.hProfileRefresh = s.vProfileRefresh = 1;
    } else if (coordinateEditMode) {
        // Typed coordinates are being edited: clicks leave the region alone.
    } else if (s.hProfileOpen || s.vProfileOpen) {
        ProfileLines lines{s.hLineRow, s.vLineColumn, s.hLineRowKept, s.vLineColumnKept};
        const LineChange change = MoveLinesByClick(
            lines, event.client, r, event.shift, event.ctrl, s.hProfileOpen != 0,
            s.vProfileOpen != 0, {record.width, record.height, regionRect, regionOn != 0});
        s.hLineRow = lines.hLineRow;
        s.vLineColumn = lines.vLineColumn;
        s.hLineRowKept = lines.hLineRowKept;
        s.vLineColumnKept = lines.vLineColumnKept;
        if (change.hRefresh) s.hProfileRefresh = 1;
        if (change.vRefresh) s.vProfileRefresh = 1;
    }
    RequestRelayout();
}

void CDisplay::UndoLastChange() {
    UndoRegion(regionRect, lastRegion, undoRegion);
    signals->hLineRow = savedHLine;
    signals->vLineColumn = savedVLine;
    signals->hLineUpdate = signals->vLineUpdate = 1;
}

void CDisplay::ExitRegionChange() {
    if (statisticsWindow == nullptr) return;
    if (cornerMode) statisticsWindow->EndCornerEditing();
    if (moveMode) statisticsWindow->EndMoving();
    if (coordinateEditMode && signals->coordinateDialogOpen) {
        if (CCoordinate* coordinates = CCoordinate::Last()) coordinates->LeaveEditState();
    }
}

void CDisplay::SaveRegionImage() {
    class Hooks : public RegionSaveHooks {
    public:
        explicit Hooks(CDisplay& v) : viewer(v) {}
        bool AskSavePath(const std::string& filter, const std::string& extension,
                         const std::string& initial, std::string& path,
                         std::string& folder) override {
            std::string name = initial;
            if (!nivora::AskSavePath(filter, extension, name, folder, &viewer)) return false;
            path = name;
            return true;
        }
        bool SaveImage(const RegionSaveJob& job, const std::string& path) override {
            return nivora::SaveImage(job.header, job.data, path);
        }
        void ShowSaved(const std::string& message) override { ShowNotice(message, &viewer); }
        void StoreSavePath(const std::string& pathSave) override {
            viewer.settings->PATH_SAVE = pathSave;
            WriteSettingValue(*viewer.settingsPath, "PATH_SAVE=", pathSave);
        }
        CDisplay& viewer;
    } hooks(*this);
    nivora::SaveRegionImage(pixels, record, regionRect, regionOn != 0, settings->PATH_SAVE, hooks);
}

// ---- menus and commands --------------------------------------------------------------------

std::vector<int> CDisplay::GreyedContextItems() const {
    std::vector<int> greyed;
    for (const MenuItemState& item : ContextMenuStates(*signals, regionOn))
        if (!item.enabled) greyed.push_back(item.commandId);
    return greyed;
}

void CDisplay::OnContextMenu(ui::Point screen) {
    if (closed_) return;
    if (cornerMode) {
        markerA = FindNearestHandle(false);
        canvas.ShowHandle(markerA);
        InvalidateItem(kCanvasId);
    } else if (moveMode) {
        markerB = FindNearestHandle(true);
        canvas.ShowHandle(markerB);
        InvalidateItem(kCanvasId);
    } else if (!coordinateEditMode) {
        ShowContextMenu(screen);
        if (IsDestroyed()) return;
    }
    RaiseViewSignals();
}

void CDisplay::ShowContextMenu(ui::Point screen) {
    const int chosen = TrackPopupMenu(DisplayContextMenu().items.front().submenu, screen,
                                      GreyedContextItems());
    contextPoint = screen;
    if (chosen != 0) RunCommand(chosen);
}

void CDisplay::ShowQuitSettingMenu() {
    ui::Point at = services::CursorPos();
    at.x += 15;
    at.y += 10;
    BringToForeground();
    const int chosen = TrackPopupMenu(QuitSettingMenu().items.front().submenu, at);
    if (chosen != 0) RunCommand(chosen);
}

void CDisplay::OnCommand(int id) { RunCommand(id); }

void CDisplay::RunCommand(int id) {
    if (closed_) return;
    if (const MenuSize* size = MenuSizeOf(id)) {
        if (SetDisplaySize(std::string(size->ratioText))) RequestRelayout();
        return;
    }
    switch (id) {
    case kCmdSizeByValue: SetDisplaySizeByValue(); break;
    case kCmdFitToMonitor: FitToMonitor(); break;
    case kCmdDefinedSize: DefinedSize(); break;
    case kCmdSaveAsDefaultSize: SaveAsDefaultSize(); break;
    case kCmdStatistics: OpenStatistics(); break;
    case kCmdHProfile: OpenProfile(true); break;
    case kCmdVProfile: OpenProfile(false); break;
    case kCmdHistogram: OpenHistogram(); break;
    case kCmdImageInfo: OpenImageInfo(); break;
    case kCmdSaveRegionImage: SaveRegionImage(); break;
    case kCmdClose: CloseViewer(); break;
    case kCmdUndoLastChange: UndoLastChange(); break;
    case kCmdExitRegionChange: ExitRegionChange(); break;
    default: break;
    }
}

// ---- tool windows --------------------------------------------------------------------------
// A window that cannot be created leaves its open flag down, so its menu item stays
// available instead of grey for the rest of the viewer's life.

void CDisplay::OpenStatistics() {
    SlotSignals& s = *signals;
    if (s.statisticsOpen) return;
    s.statisticsOpen = 1;
    s.statisticsCloseRequest = 0;
    s.regionOffRequest = 0;
    if (CStatistics::Open(*this, this) == nullptr) {
        s.statisticsOpen = 0;
        return;
    }
    s.hLineUpdate = s.vLineUpdate = 1;
}

void CDisplay::OpenHistogram() {
    SlotSignals& s = *signals;
    if (s.histogramOpen) return;
    if (CHistogram::Open(*this) == nullptr) return;  // the item stays available
    s.histogramOpen = 1;
    s.histogramCloseRequest = 0;
}

void CDisplay::OpenProfile(bool horizontal) {
    SlotSignals& s = *signals;
    std::uint8_t& open = horizontal ? s.hProfileOpen : s.vProfileOpen;
    if (open) return;
    open = 1;
    ProfileLines lines{s.hLineRow, s.vLineColumn, s.hLineRowKept, s.vLineColumnKept};
    PlaceLineOnOpen(lines, horizontal, horizontal ? hLineInitialised : vLineInitialised,
                    {record.width, record.height, regionRect, regionOn != 0});
    s.hLineRow = lines.hLineRow;
    s.vLineColumn = lines.vLineColumn;
    s.hLineRowKept = lines.hLineRowKept;
    s.vLineColumnKept = lines.vLineColumnKept;
    if (horizontal) {
        hLineShown = 1;
        canvas.SetLines(s.hLineRow, canvas.State().vLineColumn);
        canvas.SetHLineVisible(true);
    } else {
        vLineShown = 1;
        canvas.SetLines(canvas.State().hLineRow, s.vLineColumn);
        canvas.SetVLineVisible(true);
    }
    InvalidateItem(kCanvasId);
    if (CProfileDlg::Open(*this, horizontal ? ProfileDirection::Horizontal
                                            : ProfileDirection::Vertical) == nullptr) {
        open = 0;  // nothing was created: the item stays available
        return;
    }
    open = 1;
}

void CDisplay::OpenImageInfo() {
    if (signals->imageInfoOpen) return;
    // The window raises its open flag and clears its close request itself.
    CImageInfo::Open(*this, contextPoint);
}

// ---- mouse and keys ------------------------------------------------------------------------

bool CDisplay::OnKeyFilter(const ui::KeyEvent& key) {
    return key.key == ui::key::kEnter || key.key == ui::key::kEscape;
}

void CDisplay::OnMouse(const ui::MouseEvent& event) {
    if (closed_) return;
    using ui::MouseAction;
    using ui::MouseButton;
    if (event.action == MouseAction::Down && event.button == MouseButton::Left) {
        LeftClick(event);
    } else if (event.action == MouseAction::Down && event.button == MouseButton::Right) {
        rightHoldTicks = 0;
    } else if (event.action == MouseAction::Down && event.button == MouseButton::Middle) {
        dragPoint = ClientToScreen(event.client);
        middleDrag = 1;
    } else if (event.action == MouseAction::Up && event.button == MouseButton::Middle) {
        middleDrag = 0;
    } else if (event.action == MouseAction::Move && middleDrag) {
        const Point p = ClientToScreen(event.client);
        const ui::Rect w = GetWindowRect();
        SetWindowPos({w.left + p.x - dragPoint.x, w.top + p.y - dragPoint.y});
        dragPoint = p;
    }
}

void CDisplay::OnMove() { relayoutNeeded = 1; }

void CDisplay::OnPaintSurface(int controlId, Raster& raster, const ui::Rect& /*exposed*/) {
    if (controlId != kCanvasId) return;
    const ui::Rect item = GetItemRect(kCanvasId);
    canvas.Paint(item.Width(), item.Height(), raster);
}

// ---- closing -------------------------------------------------------------------------------

void CDisplay::OnClose() { CloseViewer(); }

void CDisplay::CloseViewer() { CloseSteps(true); }

void CDisplay::CloseSteps(bool deleteWorkFiles) {
    if (!ReleaseSlot(deleteWorkFiles)) return;
    // The tool windows read this viewer's fields until they have seen their close
    // requests on their next tick, so the viewer object stays (hidden, doing nothing else)
    // until every tool window has ticked once more.
    Hide();
    if (!ToolWindowsOpen()) DestroyWindow();
}

bool CDisplay::ToolWindowsOpen() const {
    const SlotSignals& s = *signals;
    return s.statisticsOpen || s.histogramOpen || s.hProfileOpen || s.vProfileOpen ||
           s.imageInfoOpen || s.coordinateDialogOpen;
}

bool CDisplay::ReleaseSlot(bool deleteWorkFiles) {
    if (closed_) return false;
    closed_ = true;
    if (deleteWorkFiles) {
        DeleteViewerWorkFiles(record.displayBitmapPath, record.dataPath,
                              [](const std::string& message) {
                                  services::MessageBox(message, kProductName);
                              });
    }
    SlotSignals& s = *signals;
    s.hLineHideRequest = s.vLineHideRequest = 1;
    s.hProfileCloseRequest = s.vProfileCloseRequest = 1;
    s.imageInfoCloseRequest = s.statisticsCloseRequest = 1;
    s.coordinateCloseRequest = s.regionOffRequest = s.histogramCloseRequest = 1;
    hLineInitialised = vLineInitialised = 0;
    s.viewerOpen = 0;
    PixelBuffer().swap(pixels);
    Signals().openViewerCount -= 1;
    return true;
}

// Destroyed some other way than by closing (the program ends): the same steps, once.
void CDisplay::OnDestroy() { ReleaseSlot(true); }

}  // namespace nivora
