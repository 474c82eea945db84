/*
 * Carries a viewer from creation to release and runs the timer tick that drives it in between.
 * Clicks, menus and tool windows mostly leave flags in the slot's signals or in the viewer's
 * fields; the tick turns them into canvas changes, computes figures while a tool window needs
 * them, and does a requested re-layout last. Larger counts may run in the background and are taken
 * up by a later tick. Closing first marks the viewer closed, then asks the tool windows to close,
 * stops whatever still reads the samples and frees them. The window itself goes at once, or some
 * ticks later if tool windows are open.
 */
#include "viewer/windows/display_window.h"

#include <algorithm>
#include <cmath>

#include "analysis/profile_sampling.h"
#include "dialogs/dialog_titles.h"
#include "dialogs/windows/follow_hide_request.h"
#include "imagefile/frame_source.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/work_files_in_background.h"
#include "platform/services/services.h"
#include "resources/display_template.h"
#include "settings/app_settings.h"
#include "slots/slot_signals.h"
#include "viewer/page_stepping.h"
#include "viewer/viewer_caption.h"
#include "viewer/windows/coordinate_dialog.h"
#include "viewstate/ratio_text.h"
#include "viewstate/region_editing.h"
#include "workfolder/work_folder.h"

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
                         const std::string& settingsPath, ImportedImage image) {
    // The request is lowered first and raised only after creation succeeded, so a failed opening
    // leaves no re-layout pending for the slot.
    relayoutRequest = 0;
    auto* viewer =
        new CDisplay(record, signals, relayoutRequest, settings, settingsPath, std::move(image));
    if (!viewer->CreateModeless()) {
        delete viewer;  // never created, so it cannot delete itself
        return nullptr;
    }
    relayoutRequest = 1;
    return viewer;
}

// The signals, the re-layout flag, the settings and the settings path are kept as addresses, so
// the caller's objects must outlive the viewer; a temporary string as path would dangle. The
// record is copied and the image is taken over. The signals are left alone until OnInitDialog.
CDisplay::CDisplay(const ImageRecord& rec, SlotSignals& slotSignals, std::uint8_t& relayout,
                   AppSettings& appSettings, const std::string& path, ImportedImage image)
    : ui::Dialog(DisplayTemplate()), imported_(std::move(image)) {
    record = rec;
    signals = &slotSignals;
    relayoutRequest = &relayout;
    settings = &appSettings;
    settingsPath = &path;
    coordinatesDialogs = &CoordinatesDialogsOfViewers();
}

CDisplay::~CDisplay() = default;

void CDisplay::UseRegionAnalysisForTesting(std::unique_ptr<BackgroundRunner> runner,
                                           std::uint64_t tickSamples) {
    // The old analysis is stopped before it is replaced, so no count of its own is still running
    // when it goes.
    regionAnalysis_->Stop();
    regionAnalysis_ = std::make_unique<RegionAnalysis>(std::move(runner), tickSamples);
}

// The ratio is read from the record's text at each call, so changing displayRatio is all a size
// command has to do to change the scale.
double CDisplay::Ratio() const { return WToF(record.displayRatio); }

// Only raises the flag; Tick does the work. Several requests between two ticks therefore cost one
// re-layout.
void CDisplay::RequestRelayout() { *relayoutRequest = 1; }

void CDisplay::RaiseViewSignals() {
    signals->viewChanged = 1;
    signals->hLineUpdate = 1;
    signals->vLineUpdate = 1;
}

// Gives a copy of the slot's lines. Callers change the copy and hand it to StoreLines, so the
// signals change in one place.
ProfileLines CDisplay::SignalledLines() const {
    const SlotSignals& s = *signals;
    return {s.hLineRow, s.vLineColumn, s.hLineRowKept, s.vLineColumnKept};
}

void CDisplay::StoreLines(const ProfileLines& lines, const LineChange& change) {
    SlotSignals& s = *signals;
    s.hLineRow = lines.hLineRow;
    s.vLineColumn = lines.vLineColumn;
    s.hLineRowKept = lines.hLineRowKept;
    s.vLineColumnKept = lines.vLineColumnKept;
    // Refresh flags are only raised here. Assigning the change directly would wipe out a refresh
    // that something else asked for and no window has seen yet.
    if (change.hRefresh) s.hProfileRefresh = 1;
    if (change.vRefresh) s.vProfileRefresh = 1;
}

void CDisplay::ReadDrawingStyles() { canvas.ReadStyles(*settings); }

void CDisplay::UpdateCaption() {
    // captionText holds the caption without the viewing aids' figures, and the live caption is
    // compared with it. AidTitle builds on it, so it has to be complete before the title is made.
    captionText = CaptionOf(record, settings->CAP_STYLE) + PageCaptionSuffix(pageShown, pageCount);
    if (live_) captionText += live_->CaptionTail(liveFacts_.pixelFormat);
    aidTitleShown_ = AidTitle();
    SetTitle(aidTitleShown_);
}

// ---- start ---------------------------------------------------------------------------------

void CDisplay::OnInitDialog() {
    // Balanced by the single decrement in ReleaseSlot.
    Signals().openViewerCount += 1;

    markerA = kHandleTopLeft;
    markerB = kHandleCentre;
    canvas.HideHandle();
    // Stands only until the first re-layout, when Tick copies displayRatio over it.
    record.appliedRatio = "0.5";
    canvas.SetOverlay(false);

    ReadDrawingStyles();
    canvas.SetHLineVisible(false);
    canvas.SetVLineVisible(false);

    SlotSignals& s = *signals;
    // The slot may have served another viewer before, so its leftover flags are reset here. A
    // close request left standing would close the new viewer on its first full tick.
    s.viewerCloseRequest = 0;
    s.viewerOpen = 1;
    s.statisticsOpen = 0;
    s.histogramOpen = 0;
    ClearRegionEditing(*this);
    s.hProfileRefresh = s.vProfileRefresh = s.hLineUpdate = s.vLineUpdate = 0;
    hLineInitialised = vLineInitialised = 0;
    s.imageWidth = record.width;
    s.imageHeight = record.height;

    // Entries 2 and 3 are the channel choices for the horizontal and the vertical profile;
    // TickComputation passes them on to the sampling.
    channelSelection.fill(record.isColour == 1 ? 4 : 0);
    const ui::Point origin = ClientToScreen({0, 0});
    // An empty rectangle at the client origin. Ticks move it along with the window but keep its
    // size, and the first re-layout gives it the canvas's real extent.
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

    // The frames are opened before the caption is made, because the caption's page suffix needs
    // pageShown and pageCount.
    OpenFrames();
    UpdateCaption();

    // For a live viewer the imported samples are those of its first frame, so both kinds of viewer
    // start in the same way.
    TakePixels(record, imported_.samples, pixels);

    SetTimer(kTimerId, kTickMilliseconds);
    if (live_) StartLive();
    // Makes the first tick lay out the window, which also gives the canvas its picture. The window
    // is shown only on the tick after that.
    relayoutNeeded = 1;
    const services::ScreenMetrics m = services::GetScreenMetrics();
    const ui::Rect w = GetWindowRect();
    // Centres the window with the size it has now: in a work area 1920 wide starting at 0, a
    // window 400 wide gets its left edge at 760. The first re-layout sets the client size later.
    SetWindowPos({static_cast<int>(m.workArea.left + (m.workArea.Width() - w.Width()) / 2),
                  static_cast<int>(m.workArea.top + (m.workArea.Height() - w.Height()) / 2)});
}

// ---- the tick ------------------------------------------------------------------------------

void CDisplay::OnTimer(int id) {
    // The main timer runs for every viewer. The second one is started only for a live source and
    // fetches its frames.
    if (id == kTimerId) Tick();
    else if (id == kLiveTimerId) LiveTick();
}

// One pass over everything that was asked for since the last tick. Canvas changes come first, then
// closing, then the computation, and the re-layout last, so that it uses the settled region and
// lines.
void CDisplay::Tick() {
    if (closed_) {
        // A closed viewer only counts here. The limit bounds the wait, so the window goes even if
        // a tool window's open flag were still up.
        if (++closingTicks_ >= kCloseWaitTicks) DestroyWindow();
        return;
    }
    SlotSignals& s = *signals;
    // Collects the changes of the steps below, so that one invalidation at the end covers them
    // all.
    bool repaint = false;

    if (!shownOnce) {
        // The first tick finds tickCount at 0, raises it and does the layout; the second finds 1
        // and shows the window. It thus appears at its final size.
        if (tickCount >= 1) {
            shownOnce = 1;
            Show();
        }
        ++tickCount;
    }

    FollowHideRequest(*this, hideFollower, Signals().hideRequests[kHideViewers]);
    if (live_) {
        UpdateLiveCaption();
        // A new frame is new figures for every window, as a changed region would be.
        if (refreshedFrame_ != shownFrame_) {
            refreshedFrame_ = shownFrame_;
            s.hProfileRefresh = s.vProfileRefresh = s.histogramRefresh = 1;
        }
    }

    if (InRegionEditing(*this) && services::IsMouseButtonDown(ui::MouseButton::Right)) {
        // Counts ticks with the button down, so the menu opens on the first tick past
        // kRightHoldTicks. The count restarts before the menu opens, and the button must be held
        // as long again for another one.
        if (++rightHoldTicks > kRightHoldTicks) {
            rightHoldTicks = 0;
            ShowQuitSettingMenu();
            if (IsDestroyed()) return;
        }
    }

    // Both markers share the canvas's one handle, so the order matters. With a hide for A and a
    // show for B pending together, B's handle stays visible; with a show and a hide for the same
    // marker, the hide wins.
    if (ConsumeFlag(markerAShow)) {
        canvas.ShowHandle(markerA);
        repaint = true;
    }
    if (ConsumeFlag(markerAHide)) {
        canvas.HideHandle();
        repaint = true;
    }
    if (ConsumeFlag(markerBShow)) {
        canvas.ShowHandle(markerB);
        repaint = true;
    }
    if (ConsumeFlag(markerBHide)) {
        canvas.HideHandle();
        repaint = true;
    }

    if (ConsumeFlag(s.hLineHideRequest)) {
        canvas.SetHLineVisible(false);
        repaint = true;
    }
    if (ConsumeFlag(s.vLineHideRequest)) {
        canvas.SetVLineVisible(false);
        repaint = true;
    }

    if (TakeRegionOffRequest(*this)) {
        canvas.SetOverlay(false);
        repaint = true;
    }

    // regionOn can be changed from several places, so the change is found by comparing it with the
    // last value seen. The region is handed over before the overlay is switched on, so it is not
    // drawn at an old position.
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
        // Reading the styles again here lets changed drawing settings show with the next line
        // update, without reopening the viewer.
        ReadDrawingStyles();
        repaint = true;
    }

    // The history call stands first in the condition on purpose: the region is tracked even while
    // it is switched off, and only the drawing depends on regionOn.
    if (TrackRegionHistory(regionRect, lastRegion, undoRegion) && regionOn) {
        canvas.SetRegion(regionRect, Ratio());
        repaint = true;
    }
    // Runs after the region steps above, because the stretch follows the region and whether it is
    // on.
    if (UpdateContrast()) repaint = true;
    TickAids();

    if (ConsumeFlag(s.viewerCloseRequest)) {
        // Close All relies on this: the slot is only free again once its bitmap is gone.
        CloseSteps(true);
        return;
    }

    const ui::Point origin = ClientToScreen({0, 0});
    canvasScreenRect = OffsetTo(canvasScreenRect, origin);

    bool computed = false;
    // With no such tool window open nobody needs the figures, so the cursor values, the profiles
    // and the histogram are left as they are.
    if (s.hProfileOpen || s.vProfileOpen || s.histogramOpen || s.statisticsOpen) {
        const ui::Point c = ScreenToClient(services::CursorPos());
        cursorClientX = c.x;
        cursorClientY = c.y + 1;
        TickComputation();
        computed = true;
        // The line rules may have just moved a line that the profile windows now read:
        // it is drawn there, not where the last line update left it.
        const CanvasState& drawn = canvas.State();
        if (drawn.hLineRow != s.hLineRow || drawn.vLineColumn != s.vLineColumn) {
            canvas.SetLines(s.hLineRow, s.vLineColumn);
            repaint = true;
        }
    }

    if (relayoutNeeded || *relayoutRequest) {
        // Both flags are lowered before Relayout runs, so a request raised during it, such as by
        // moving the window, is kept for the next tick.
        relayoutNeeded = 0;
        *relayoutRequest = 0;
        Relayout();
        record.appliedRatio = record.displayRatio;
        // WheelZoom ignores further notches while this is set. Clearing it here, once the new size
        // is on screen, lets the next notch start from the applied ratio.
        zoomBusy = 0;
        const ui::Rect item = GetItemRect(display_ids::kCanvas);
        const ui::Point topLeft = ClientToScreen({item.left, item.top});
        canvasScreenRect = OffsetTo(item, topLeft);
        s.viewChanged = s.hProfileRefresh = s.vProfileRefresh = 1;
        s.hLineUpdate = s.vLineUpdate = 1;
        // If the computation was skipped in this tick there are no new figures for the histogram
        // window to draw.
        if (computed) s.histogramRefresh = 1;
        InvalidateItem(display_ids::kCanvas);
        UpdateNow();
        return;
    }
    if (repaint) InvalidateItem(display_ids::kCanvas);
}

// Works out what the tool windows read: the image point and value under the cursor, the settled
// line positions, the profiles and the region's counts.
void CDisplay::TickComputation() {
    SlotSignals& s = *signals;
    const int width = record.width, height = record.height;
    // An empty image has no last column or row; the clamp below would get an upper limit of -1,
    // under its lower one, which std::clamp does not allow.
    if (width == 0 || height == 0) return;
    const double r = Ratio();
    // Turns a client coordinate into an image one and keeps it inside the image. At ratio 2.0,
    // client 7 gives 3.5 and so column 3; at 1.0 in an image 640 wide, 5000 gives 639 and -5 gives
    // 0. A ratio of zero gives 0 instead of a division by it.
    auto toImage = [r](std::int32_t client, int limit) {
        const double v = r > 0.0 ? std::trunc(client / r) : 0.0;
        return static_cast<std::uint16_t>(std::clamp(v, 0.0, double(limit - 1)));
    };
    cursorImageX = toImage(cursorClientX, width);
    cursorImageY = toImage(cursorClientY, height);

    const bool colour = record.isColour == 1;
    const std::size_t planes = colour ? 3 : 1;
    // Index of the pixel's first sample: in a colour image 640 wide, column 10 of row 2 starts at
    // (2 * 640 + 10) * 3 = 3870. The row is widened first, so that large images do not overflow an
    // int.
    const std::size_t at = (std::size_t(cursorImageY) * width + cursorImageX) * planes;
    // When the buffer is shorter than the record's size suggests, cursorValue keeps its last value
    // and nothing is read past the end.
    if (at + planes <= pixels.size()) {
        if (colour) cursorValue = {pixels[at + 2], pixels[at + 1], pixels[at]};
        else cursorValue[0] = pixels[at];
    }

    // The line rules run and are stored before the sampling, which reads the rows and columns back
    // from the signals and so follows any correction made here.
    ProfileLines lines = SignalledLines();
    const LineChange change = ApplyLineRules(lines, {width, height, regionRect, regionOn != 0});
    StoreLines(lines, change);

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
    h.frame = shownFrame_;
    // The histogram window redraws only when asked; the statistics window reads every tick.
    if (regionAnalysis_->Update(h, histograms, record, histogramPending)) s.histogramRefresh = 1;
    // Moves on only when the figures shown answer exactly these inputs. While a count is still
    // running, measuredFrame_ keeps naming the earlier frame.
    if (regionAnalysis_->Shows(h)) measuredFrame_ = shownFrame_;
    // LiveTick finishes a background count with these same inputs, so the result is matched to
    // what was asked and not to a region changed since.
    countAsked_ = h;
}

// Brings the canvas picture in line with the contrast item and the region it stretches to. It
// returns true only if the picture changed, so callers know whether to repaint.
bool CDisplay::UpdateContrast() {
    const ContrastStep step = contrast_.Update(pixels, record.width, record.height,
                                               record.isColour == 1, regionOn != 0, regionRect);
    switch (step.repaint) {
        case ContrastRepaint::None: return false;
        case ContrastRepaint::Stretch:
            if (canvas.StretchContrast(pixels, record.width, record.height, record.isColour == 1,
                                       step.range))
                return true;
            contrast_.StretchFailed();
            return false;
        case ContrastRepaint::Plain: {
            if (live_) {
                // A live viewer's picture is made again from the samples now shown, since the
                // imported one belongs to the first frame. If either step fails, no repaint is
                // asked for.
                DisplayImage picture;
                return FramePicture(record, pixels, picture) && canvas.TakePicture(record, picture);
            }
            DisplayImage none;  // the file's picture, held as the viewer holds it
            return canvas.TakePicture(record, none);
        }
    }
    return false;
}

// ---- closing -------------------------------------------------------------------------------

void CDisplay::OnClose() { CloseViewer(); }

void CDisplay::CloseViewer() { CloseSteps(true); }

void CDisplay::CloseSteps(bool deleteWorkFiles) {
    // A second close request stops here, because the slot can be released only once; a wait
    // already begun goes on undisturbed.
    if (!ReleaseSlot(deleteWorkFiles)) return;
    // The tool windows read this viewer's fields until they have seen their close
    // requests on their next tick, so the viewer object stays (hidden, doing nothing else)
    // until every tool window has ticked once more.
    Hide();
    // With tool windows still open the destruction is left to Tick, which counts the closing
    // ticks.
    if (!ToolWindowsOpen(*signals)) DestroyWindow();
}

// Gives the slot and the samples back, once, whether it is reached by closing or by destruction.
// The return value tells the caller if this call did the work.
bool CDisplay::ReleaseSlot(bool deleteWorkFiles) {
    if (closed_) return false;
    // Set before the other steps, so that commands, clicks and ticks arriving from now on find the
    // viewer closed and leave the samples alone.
    closed_ = true;
    if (deleteWorkFiles) {
        // The display bitmap's file may still be in the hands of the background work, so that is
        // waited for before the file is deleted.
        WorkFilesInBackground::OfProgram().WaitFor(record.displayBitmapPath);
        DeleteViewerWorkFiles(
            record.displayBitmapPath, record.dataPath,
            [](const std::string& message) { services::MessageBox(message, kProductName); });
    }
    SlotSignals& s = *signals;
    RaiseViewerCloseRequests(s);
    hLineInitialised = vLineInitialised = 0;
    s.viewerOpen = 0;
    regionAnalysis_->Stop();  // a count in the background reads the samples
    CloseAids();
    if (live_) live_->Stop();  // the stream ends and its buffers go before the samples do
    // Swapping with a temporary gives the memory back right away, where clearing could keep it
    // allocated. The counts and the stream that use the samples have been stopped above.
    PixelBuffer().swap(pixels);
    frames_.reset();
    Signals().openViewerCount -= 1;
    return true;
}

// Destroyed some other way than by closing (the program ends): the same steps, once.
void CDisplay::OnDestroy() { ReleaseSlot(true); }

}  // namespace nivora
