// The viewer's mouse, keys and menus: region and line clicks, the context and
// "Quit Setting" menus, the tool windows they open, and saving the region.

#include "viewer/windows/display_window.h"

#include "analysis/windows/ask_save_path.h"
#include "analysis/windows/histogram_window.h"
#include "analysis/windows/image_info_window.h"
#include "analysis/windows/profile_window.h"
#include "analysis/windows/statistics_window.h"
#include "imagefile/image_save.h"
#include "platform/draw/raster.h"
#include "platform/services/services.h"
#include "resources/display_template.h"
#include "settings/app_settings.h"
#include "slots/slot_signals.h"
#include "viewer/menu_state.h"
#include "viewer/region_save.h"
#include "viewer/viewer_shortcuts.h"
#include "viewer/windows/coordinate_dialog.h"
#include "viewer/windows/viewer_messages.h"
#include "viewer/zoom.h"
#include "viewstate/region_editing.h"

namespace nivora {

using namespace display_ids;

// ---- region and lines ----------------------------------------------------------------------

std::int32_t CDisplay::FindNearestHandle(bool withCentre) const {
    // A window that does not exist yet, or no longer exists, has no client area to map the cursor
    // into, so the answer is -1 instead of a handle.
    if (!IsCreated() || IsDestroyed()) return -1;
    const ui::Point c = ScreenToClient(services::CursorPos());
    // The qualified name reaches the free function; unqualified, the name would find this method.
    // Ratio() goes in because the region is in image pixels while the cursor is in displayed ones.
    return nivora::FindNearestHandle(regionRect, Ratio(), c, withCentre);
}

// Carries out a left click according to the viewer's current mode: it edits the region, moves the
// profile lines or does nothing. Only fields and signals change here. The canvas follows on the
// next tick, through the re-layout requested at the end.
void CDisplay::LeftClick(const ui::MouseEvent& event) {
    SlotSignals& s = *signals;
    // Both line positions are kept before the click can move them, because UndoLastChange puts
    // them back. There is one step only: if clicks take the row from 10 to 20 and then to 30, the
    // undo returns to 20.
    savedHLine = s.hLineRow;
    savedVLine = s.vLineColumn;
    const double r = Ratio();
    switch (LeftClickRoleOf(*this)) {
        case LeftClickRole::EditRegion: {
            const RegionEdit edit =
                EditRegionByClick(regionRect, event.client, r, cornerMode != 0, markerA, markerB,
                                  record.width, record.height);
            regionRect = edit.region;
            clickRow = edit.clickRow;
            clickColumn = edit.clickColumn;
            regionCanvasRect = RegionToCanvas(regionRect, r);
            // Profiles are sampled with the region's bounds, so a region edit also makes both
            // profile windows' curves out of date.
            s.viewChanged = s.hProfileRefresh = s.vProfileRefresh = 1;
            break;
        }
        case LeftClickRole::Nothing: break;
        case LeftClickRole::MoveLines:
            // Lines belong to the profile windows, so with neither open a click leaves them alone.
            // The move works on a copy, and StoreLines then writes it back and asks for a refresh
            // only in a direction that changed.
            if (s.hProfileOpen || s.vProfileOpen) {
                ProfileLines lines = SignalledLines();
                const LineChange change = MoveLinesByClick(
                    lines, event.client, r, event.shift, event.ctrl, s.hProfileOpen != 0,
                    s.vProfileOpen != 0, {record.width, record.height, regionRect, regionOn != 0});
                StoreLines(lines, change);
            }
            break;
    }
    // Relayout hands the region and both lines to the canvas again, which is how the result of the
    // click becomes visible.
    RequestRelayout();
}

// Puts back the previous region and the line positions from before the last left click. Raising
// both line updates makes the next tick pass the restored lines to the canvas; without them the
// drawn lines would stay where they were.
void CDisplay::UndoLastChange() {
    UndoRegion(regionRect, lastRegion, undoRegion);
    signals->hLineRow = savedHLine;
    signals->vLineColumn = savedVLine;
    signals->hLineUpdate = signals->vLineUpdate = 1;
}

// Ends whichever editing modes are on by asking the window that runs each one, so that the
// window's own state ends with the viewer's. The checks are independent, so several modes can end
// in one call. Without a statistics window nothing is done, not even for the coordinate dialog.
void CDisplay::ExitRegionChange() {
    if (statisticsWindow == nullptr) return;
    if (cornerMode) statisticsWindow->EndCornerEditing();
    if (moveMode) statisticsWindow->EndMoving();
    if (coordinateEditMode && signals->coordinateDialogOpen) {
        if (CCoordinate* coordinates = CCoordinate::Last()) coordinates->LeaveEditState();
    }
}

// The free SaveRegionImage decides what is saved and in which order; the hooks below give it the
// viewer's dialogs, file writing and settings. They live on the stack and refer to the viewer, so
// they must not be kept beyond this call.
void CDisplay::SaveRegionImage() {
    class Hooks : public RegionSaveHooks {
      public:
        explicit Hooks(CDisplay& v) : viewer(v) {}
        bool AskSavePath(const std::string& filter, const std::string& extension,
                         const std::string& initial, std::string& path,
                         std::string& folder) override {
            // The dialog works on a copy of the suggested name, so after a cancel `path` still has
            // the value the caller gave it.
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
            // The setting is changed in memory as well as in the file: the next save from this
            // viewer starts from settings->PATH_SAVE, not from the file.
            viewer.settings->PATH_SAVE = pathSave;
            WriteSettingValue(*viewer.settingsPath, "PATH_SAVE=", pathSave);
        }
        CDisplay& viewer;
    } hooks(*this);
    nivora::SaveRegionImage(pixels, record, regionRect, regionOn != 0, settings->PATH_SAVE, hooks);
}

// ---- menus and commands --------------------------------------------------------------------

std::vector<int> CDisplay::GreyedContextItems() const {
    // Joins the two sources of unavailable items, the slot's menu states and the viewing aids,
    // into the one list of ids the popup menu takes.
    std::vector<int> greyed;
    for (const MenuItemState& item : ContextMenuStates(*signals, regionOn))
        if (!item.enabled) greyed.push_back(item.commandId);
    for (const int id : GreyedAidItems()) greyed.push_back(id);
    return greyed;
}

// A right click picks a handle while the region is being edited and opens the context menu
// otherwise. The picked handle is kept in markerA for corner changes and in markerB for moves, and
// LeftClick passes both to the region edit.
void CDisplay::OnContextMenu(ui::Point screen) {
    if (closed_) return;
    switch (RightClickRoleOf(*this)) {
        case RightClickRole::PickCorner:
            // The centre is left out here, since a corner change needs a corner; the move below
            // accepts the centre as well.
            markerA = FindNearestHandle(false);
            canvas.ShowHandle(markerA);
            InvalidateItem(display_ids::kCanvas);
            break;
        case RightClickRole::PickMoveHandle:
            markerB = FindNearestHandle(true);
            canvas.ShowHandle(markerB);
            InvalidateItem(display_ids::kCanvas);
            break;
        case RightClickRole::Nothing: break;
        case RightClickRole::ContextMenu:
            ShowContextMenu(screen);
            // The chosen command may have been Close, which can destroy the window at once, so the
            // signals below are not raised for it.
            if (IsDestroyed()) return;
            break;
    }
    RaiseViewSignals();
}

void CDisplay::ShowContextMenu(ui::Point screen) {
    // This is a copy of the template's items, so the check marks and the entries appended below
    // hold for this one showing only.
    std::vector<ui::MenuItem> items = DisplayContextMenu().items.front().submenu;
    for (ui::MenuItem& item : items)
        if (item.id == kCmdContrast) item.checked = contrast_.On();
    MarkAidItems(items);
    // Only a viewer of several frames has pages to go to.
    if (pageCount > 1) items.push_back(ui::Command(kCmdGoToPage, "Go to Page..."));
    if (live_) {
        items.push_back(ui::Separator());
        ui::MenuItem freeze = ui::Command(kCmdFreeze, "Freeze");
        freeze.checked = live_->Frozen();
        items.push_back(freeze);
        items.push_back(ui::Command(kCmdCameraWindow, "Camera"));
    }
    const int chosen = TrackPopupMenu(items, screen, GreyedContextItems());
    // Stored before the command runs, because the size commands keep the image point under
    // contextPoint in place and the image information window is opened with it. Storing it
    // afterwards would make them use the previous click.
    contextPoint = screen;
    if (chosen != 0) RunCommand(chosen);
}

// Opened from Tick once the right button has been held long enough during region editing. The menu
// appears a little to the right of and below the cursor, and a result of 0 means that nothing was
// chosen.
void CDisplay::ShowQuitSettingMenu() {
    ui::Point at = services::CursorPos();
    at.x += 15;
    at.y += 10;
    BringToForeground();
    const int chosen = TrackPopupMenu(QuitSettingMenu().items.front().submenu, at);
    if (chosen != 0) RunCommand(chosen);
}

void CDisplay::OnCommand(int id) { RunCommand(id); }

// The common end of the context menu, the "Quit Setting" menu and OnCommand. Fixed display sizes
// are looked up in their table first, and the switch handles the rest. A closed viewer ignores
// commands, because its samples are already released.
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
        case kCmdFreeze: ToggleFreeze(); break;
        case kCmdCameraWindow: OpenCameraWindow(); break;
        case kCmdContrast:
            contrast_.Toggle();
            // UpdateContrast returns false when the canvas picture did not change, for example
            // when the stretch failed, and then no repaint is needed.
            if (UpdateContrast()) InvalidateItem(kCanvas);
            break;
        case kCmdGoToPage: GoToPage(); break;
        // Ids not listed above are offered to the viewing aids. An id they do not know either has
        // no effect.
        default: RunAidCommand(id); break;
    }
}

// ---- tool windows --------------------------------------------------------------------------
// A window that cannot be created leaves its open flag down, so its menu item stays
// available instead of grey for the rest of the viewer's life.

void CDisplay::OpenStatistics() {
    // The flag goes up and old close and region-off requests are cleared before the window is
    // created, so that the new window does not start with a request meant for an earlier one. A
    // failed creation takes the flag back.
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
    // Raised only after the window exists, so a failure has nothing to take back. From the next
    // tick on, the flag also makes Tick run the computation that feeds the window.
    s.histogramOpen = 1;
    s.histogramCloseRequest = 0;
}

// `open` refers to the slot's own flag for the chosen direction, so assigning it changes the
// signal itself. The line is placed, stored and shown before the window is created, so that the
// window finds a valid position from the start.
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
        // Tick sets the line's visibility from this field at each line update; left at 0, the next
        // update would hide the line again.
        hLineShown = 1;
        // SetLines takes both positions, so the other line is passed back as the canvas has it and
        // does not move.
        canvas.SetLines(s.hLineRow, canvas.State().vLineColumn);
        canvas.SetHLineVisible(true);
    } else {
        vLineShown = 1;
        canvas.SetLines(canvas.State().hLineRow, s.vLineColumn);
        canvas.SetVLineVisible(true);
    }
    InvalidateItem(display_ids::kCanvas);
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
    // The zoom shortcuts come first, then the page keys, then Space for a live viewer's Freeze.
    // The first one that uses the key ends the search.
    if (RunShortcut(key)) return true;
    if (StepPageKey(key)) return true;
    if (live_ && !closed_ && key.key == ui::key::kSpace && !key.ctrl) {
        ToggleFreeze();
        return true;
    }
    // Enter and Escape count as handled although they do nothing here, which keeps them from being
    // treated as a dialog's confirm and cancel keys.
    return key.key == ui::key::kEnter || key.key == ui::key::kEscape;
}

// Returns true once the key is a known shortcut, even if the new size is then refused, so the key
// is not offered to the page stepping as well.
bool CDisplay::RunShortcut(const ui::KeyEvent& key) {
    if (closed_) return false;
    const ViewerShortcut shortcut = ViewerShortcutOf(key.key, key.ctrl);
    // The middle of what the user sees: a window larger than the desktop would otherwise
    // step around a point far off the screen and carry the shown part away with it.
    const ui::Point centre = ClientToScreen(ClientCentre(GetShownClientRect()));
    switch (shortcut) {
        case ViewerShortcut::None: return false;
        // A zoom key is one wheel notch at the centre, so it obeys the same size limit and the
        // same zoomBusy guard as the wheel.
        case ViewerShortcut::ZoomIn: WheelZoom(kWheelNotch, centre); break;
        case ViewerShortcut::ZoomOut: WheelZoom(-kWheelNotch, centre); break;
        case ViewerShortcut::ActualSize: SetDisplaySizeKeeping("1.00", centre); break;
        case ViewerShortcut::FitToMonitor: FitToMonitor(); break;
    }
    return true;
}

void CDisplay::OnMouse(const ui::MouseEvent& event) {
    if (closed_) return;
    using ui::MouseAction;
    using ui::MouseButton;
    if (event.action == MouseAction::Down && event.button == MouseButton::Left) {
        LeftClick(event);
    } else if (event.action == MouseAction::Down && event.button == MouseButton::Right) {
        // Tick counts how long the button stays down. Starting from zero at each press keeps
        // several short presses from adding up to a long one.
        rightHoldTicks = 0;
    } else if (event.action == MouseAction::Down && event.button == MouseButton::Middle) {
        // The drag is measured in screen coordinates, because client coordinates shift with the
        // window being dragged. With dragPoint at (500, 300) and the cursor now at (510, 295), a
        // window at (100, 100) goes to (110, 95), and the new point becomes the start of the next
        // step.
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

// Only marks the need: the next tick lays out again, takes the canvas's new screen rectangle and
// tells the tool windows that the view changed.
void CDisplay::OnMove() { relayoutNeeded = 1; }

void CDisplay::OnPaintSurface(int controlId, Raster& raster, const ui::Rect& /*exposed*/) {
    if (controlId != display_ids::kCanvas) return;
    // The whole canvas is painted at the item's present size, whichever part was exposed.
    const ui::Rect item = GetItemRect(display_ids::kCanvas);
    canvas.Paint(item.Width(), item.Height(), raster);
}

}  // namespace nivora
