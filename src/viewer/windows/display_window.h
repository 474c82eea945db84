#pragma once
// CDisplay: the viewer window of one image slot. It owns the image's 16-bit samples, the
// canvas, the region and the profile lines, the display size, and opens the tool windows
// of its image. Everything it shares with the tool windows is a field of ViewerState (its
// base), which those windows receive by reference when the viewer creates them; the slot's
// SlotSignals are reached through `signals`.
//
// Creation by the import: CDisplay::Open(record, slotSignals, relayoutRequest[slot],
// settings, settingsPath). The window deletes itself when it closes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/aid_figures.h"
#include "analysis/histogram_compute.h"
#include "analysis/region_analysis.h"
#include "imagefile/frame_source.h"
#include "imagefile/image_record.h"
#include "imagefile/imported_image.h"
#include "platform/ui/dialog.h"
#include "resources/display_ids.h"
#include "viewer/aids/loupe_layout.h"
#include "viewer/aids/pseudo_colour.h"
#include "viewer/contrast_stretch.h"
#include "viewer/live_view.h"
#include "viewer/windows/image_canvas.h"
#include "viewstate/aids/saturation_marks.h"
#include "viewstate/viewer_state.h"

namespace nivora {

struct AppSettings;
struct SlotSignals;
class CPixelLoupe;

class CDisplay : public ui::Dialog, public ViewerState {
  public:
    static constexpr int kTimerId = 1;
    static constexpr int kTickMilliseconds = 100;
    // Ticks the right button must be held in a region editing state before the
    // "Quit Setting" menu opens.
    static constexpr int kRightHoldTicks = 6;
    // Ticks a closed viewer with tool windows open stays, hidden, so that each of them
    // (none ticks slower than the viewer) sees its close request while the fields it
    // reads still exist.
    static constexpr int kCloseWaitTicks = 2;

    // The import's steps: relayoutRequest = 0; a viewer with its own copy of the record and
    // references to the slot's signals, its relayout entry, the settings and their path;
    // the window created (hidden, start steps run); relayoutRequest = 1. Returns the
    // viewer, or nullptr when the window could not be created.
    // image: the picture and samples the import kept in memory; a part that is empty (or does
    // not fit the record) is read from the work files instead.
    static CDisplay* Open(const ImageRecord& record, SlotSignals& signals,
                          std::uint8_t& relayoutRequest, AppSettings& settings,
                          const std::string& settingsPath, ImportedImage image = {});

    CDisplay(const ImageRecord& record, SlotSignals& signals, std::uint8_t& relayoutRequest,
             AppSettings& settings, const std::string& settingsPath, ImportedImage image = {});
    ~CDisplay() override;

    // ---- live sources (display_live.cpp) -------------------------------------------------
    // A viewer of a live source: as Open, with `first` (the camera's format, blank until it
    // sends) as its image; a faster timer of its own takes each newer frame to the canvas.
    static CDisplay* OpenLive(const ImageRecord& record, SlotSignals& signals,
                              std::uint8_t& relayoutRequest, AppSettings& settings,
                              const std::string& settingsPath, std::unique_ptr<LiveView> live,
                              Frame first);
    static constexpr int kLiveTimerId = 2;
    static constexpr int kLiveMilliseconds = 8;
    // Samples a live frame's region may have to be counted inside the tick (a millisecond or
    // two); larger ones are counted on the workers.
    static constexpr std::uint64_t kLiveTickSamples = 1'000'000;
    bool IsLive() const { return live_ != nullptr; }
    bool Frozen() const { return live_ && live_->Frozen(); }
    void ToggleFreeze();
    LiveView* Live() { return live_.get(); }
    // The source's number of the frame on the canvas (0: none yet), and of the frame the
    // last tick measured.
    std::uint64_t ShownFrame() const { return shownFrame_; }
    std::uint64_t MeasuredFrame() const { return measuredFrame_; }
    // Frames that reached the canvas since the viewer opened.
    std::uint64_t FramesShown() const { return framesShown_; }
    void LiveTick();

    // A command of the context menu or the "Quit Setting" menu, by id.
    void RunCommand(int id);

    // ---- display size --------------------------------------------------------------------
    // False (after the zoom message) when the image does not fit at the ratio; otherwise
    // the ratio is taken, the image point under contextPoint is kept still and the next
    // tick re-lays out.
    bool SetDisplaySize(const std::string& ratioText);
    // The same, keeping the image point under `screen` still.
    bool SetDisplaySizeKeeping(const std::string& ratioText, ui::Point screen);
    // Resizes the window and the canvas to the display ratio (the tick runs it).
    void Relayout();
    void FitToMonitor();
    // The IMG_SIZE of the settings file; refused (after the zoom message) like any other
    // size when the image does not fit at it, ignored when it cannot be read.
    void DefinedSize();
    void SaveAsDefaultSize();
    void SetDisplaySizeByValue();
    void WheelZoom(int delta, ui::Point screen);

    // ---- region and lines ----------------------------------------------------------------
    // The handle nearest to the cursor: 1..4, or 0 for the centre when it counts.
    std::int32_t FindNearestHandle(bool withCentre) const;
    void UndoLastChange();
    void ExitRegionChange();
    void SaveRegionImage();

    // ---- the tick and closing ------------------------------------------------------------
    void Tick();
    // Deletes the slot's work files, raises the close requests of the tool windows and
    // destroys the viewer (hidden, two ticks later when tool windows were open, so that
    // they still find its fields when they see their requests).
    void CloseViewer();

    // The context menu's items as shown, with the greyed ones (for tests and the menu).
    std::vector<int> GreyedContextItems() const;
    // The contrast item: off in every new viewer.
    bool ContrastOn() const { return contrast_.On(); }

    // ---- frames of a multi-page source (display_pages.cpp) --------------------------------
    // Shows frame `index` (0 first): its samples replace the viewer's, the canvas shows its
    // picture, and every tool window follows. False (after an error box when the frame could
    // not be read) when nothing changed.
    bool ShowPage(std::size_t index);
    // "Go to Page...", appended to the context menu of a source of several frames.
    void GoToPage();
    std::size_t PageShown() const { return pageShown; }
    // Tests give a viewer a source of their own.
    void UseFramesForTesting(std::unique_ptr<FrameSource> frames);
    // Tests take the background path of the region counts with small images: a runner they
    // finish by hand and a lower limit for counting inside the tick.
    void UseRegionAnalysisForTesting(std::unique_ptr<BackgroundRunner> runner,
                                     std::uint64_t tickSamples);

    // ---- viewing aids (display_aids.cpp), all off in a new viewer -------------------------
    bool SaturationOn() const { return saturationOn_; }
    PseudoColour PseudoColourShown() const { return pseudoColour_; }
    CPixelLoupe* Loupe() const { return loupe_; }
    // Saturation count and focus figure of the region (or the image), while the marks are on
    // or the loupe is open; absent until the first count.
    const std::optional<AidFigures>& AidFiguresShown() const { return aidFigures_->Figures(); }
    // What the loupe copies from the viewer, and a text that changes whenever the picture does.
    LoupeSource LoupeSourceNow() const;
    std::string PictureKey() const;
    void LoupeClosed(const CPixelLoupe* loupe);
    void UseAidFiguresForTesting(std::unique_ptr<BackgroundRunner> runner);

    CImageCanvas canvas;

  protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnTimer(int id) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;
    void OnMouse(const ui::MouseEvent& event) override;
    void OnWheel(int delta, ui::Point screen) override;
    void OnContextMenu(ui::Point screen) override;
    void OnMove() override;
    void OnClose() override;
    void OnPaintSurface(int controlId, Raster& raster, const ui::Rect& exposed) override;
    void OnDestroy() override;

  private:
    void ShowFrame(Frame frame);
    void StartLive();
    void UpdateLiveCaption();
    void OpenCameraWindow();
    void LeftClick(const ui::MouseEvent& event);
    void ShowContextMenu(ui::Point screen);
    void ShowQuitSettingMenu();
    void ReadDrawingStyles();
    void UpdateCaption();
    void TickComputation();
    void OpenStatistics();
    void OpenHistogram();
    void OpenProfile(bool horizontal);
    void OpenImageInfo();
    void RaiseViewSignals();
    void RequestRelayout();
    // Brings the canvas picture in line with the contrast item and the region; true when
    // the picture changed.
    bool UpdateContrast();
    // A viewer key (+, -, 1, F); false when the key is not one.
    bool RunShortcut(const ui::KeyEvent& key);
    // Page Down, Page Up, Home, End over a source of several frames; false for other keys.
    bool StepPageKey(const ui::KeyEvent& key);
    // The frames of the record's file when it holds several, else none (display_pages.cpp).
    void OpenFrames();
    // The profile lines are kept in the slot's flags; storing them raises the refresh of
    // each profile whose line moved.
    ProfileLines SignalledLines() const;
    void StoreLines(const ProfileLines& lines, const LineChange& change);
    double Ratio() const;

    // The aid commands (false for any other id), their menu states, and the tick's part.
    bool RunAidCommand(int id);
    void MarkAidItems(std::vector<ui::MenuItem>& items) const;
    std::vector<int> GreyedAidItems() const;
    void TickAids();
    void CloseAids();
    std::string AidTitle() const;
    AidFigureInputs AidInputs() const;

    void CloseSteps(bool deleteWorkFiles);
    // The closing steps short of destroying the window; false when they already ran.
    bool ReleaseSlot(bool deleteWorkFiles);

    // What the import handed over, until the start steps take it.
    ImportedImage imported_;
    std::unique_ptr<RegionAnalysis> regionAnalysis_ = std::make_unique<RegionAnalysis>();
    ContrastView contrast_;
    bool saturationOn_ = false;
    SaturationMarks marks_;
    PseudoColour pseudoColour_ = PseudoColour::Grey;
    std::optional<GreyPalette> palette_;
    CPixelLoupe* loupe_ = nullptr;
    std::unique_ptr<AidFigureAnalysis> aidFigures_ = std::make_unique<AidFigureAnalysis>();
    std::string aidTitleShown_;
    std::unique_ptr<FrameSource> frames_;  // a source of several frames, or none
    bool closed_ = false;
    int closingTicks_ = 0;
    std::shared_ptr<LiveView> live_;  // shared with its Camera window
    Frame liveFacts_;  // the facts of the frame on the canvas (its samples are `pixels`)
    std::uint64_t shownFrame_ = 0;
    std::uint64_t measuredFrame_ = 0;
    std::uint64_t framesShown_ = 0;
    HistogramTickInputs countAsked_;  // what the last tick asked to be counted
    std::uint64_t refreshedFrame_ = 0;  // the frame the tool windows were last told of
};

}  // namespace nivora
