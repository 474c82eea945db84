/*
 * Runs the histogram window as a loop of flag, timer and paint. Commands, keys and clicks that
 * change the cursor, channel or binning raise histogramRefresh; the timer sees the flag, rewrites
 * the statistics texts and invalidates the graph. Painting then picks the series and scale, draws,
 * and writes the level, frequency and axis texts. The full scale is worked out while painting but
 * shown by the timer, so its text follows one refresh later; a request that spans several ticks
 * lets it catch up. The viewer's flags, record and channel selection are shared, so changes made
 * here are seen outside the window.
 */
#include "analysis/windows/histogram_window.h"

#include "analysis/csv_export.h"
#include "analysis/display_series.h"
#include "analysis/histogram_graph.h"
#include "analysis/histogram_scale.h"
#include "analysis/histogram_view_text.h"
#include "analysis/level_depth.h"
#include "analysis/tool_window_text.h"
#include "analysis/windows/csv_export_flow.h"
#include "analysis/windows/level_entry_controls.h"
#include "dialogs/windows/follow_hide_request.h"
#include "resources/histogram_template.h"
#include "settings/app_settings.h"
#include "slots/slot_signals.h"
#include "viewstate/ratio_text.h"
#include "viewstate/viewer_state.h"

namespace nivora {
namespace {

using namespace histogram_ids;

// Shared by every histogram window of the process: two open windows shorten each other's
// three-refresh span, as they always have.
std::uint8_t refreshTick = 0;

}  // namespace

CHistogram* CHistogram::Open(ViewerState& viewer) {
    auto* w = new CHistogram(viewer);
    if (!w->CreateModeless()) return nullptr;
    w->Show();
    return w;
}

CHistogram::CHistogram(ViewerState& viewer) : LevelCursorWindow(HistogramTemplate(), viewer) {}

void CHistogram::OnInitDialog() {
    SlotSignals& s = *viewer_.signals;
    s.histogramOpen = 1;
    s.histogramRefresh = 1;
    // A close request left from an earlier window would shut this one on its first tick.
    s.histogramCloseRequest = 0;
    viewer_.histogramPending = 0;
    const AppSettings& settings = *viewer_.settings;
    SetTitle(ToolWindowTitle(viewer_.record, kHistogramViewName, settings.CAP_STYLE));
    // Any setting text other than "OFF" turns binning on.
    viewer_.record.histBinning = settings.HIS_BINNING == "OFF" ? 0 : 1;
    CheckItem(kBinning, viewer_.record.histBinning == 1);
    StartLevelCursor(kOnOff, kLevelEdit);
    levelCursor_ = MiddleLevel(Depth());
    std::uint32_t& selection = viewer_.channelSelection[0];
    if (viewer_.record.isColour) {
        if (selection >= 1 && selection <= 4) {
            shownChannel_ = selection;
            SetItemText(kChannel, HistogramChannelText(selection));
        } else if (selection == 0) {
            shownChannel_ = 0;
            SetItemText(kChannel, "B/W");
        } else {
            shownChannel_ = 1;
        }
        ShowItem(kChannel, true);
    } else {
        // The monochrome choice is written back to the viewer, so painting and export read
        // selection 0 as well.
        selection = 0;
        HideChannelButton(kChannel);
    }
    SetItemText(kLevelEdit, levelText_);
    s.histogramRefresh = 1;
    SetTimer(kTimerId, kTickMilliseconds);
}

// Runs with each text refresh, so the button comes or goes when the viewer's record changes
// between colour and monochrome.
void CHistogram::UpdateChannelButton() {
    const std::uint32_t selection = viewer_.channelSelection[0];
    if (viewer_.record.isColour)
        ShowChannelButton(kChannel,
                          {HistogramChannelText(selection), HistogramShownChannel(selection)});
    else HideChannelButton(kChannel);
}

// fullScale_ is what the last paint stored, or 100 before the first one. Without statistics for
// the selection the four texts stay as they are.
void CHistogram::RefreshTexts() {
    SetItemText(kFullScale, FullScaleText(fullScale_));
    if (auto t = HistogramStatsTexts(viewer_.record, viewer_.channelSelection[0])) {
        SetItemText(kMin, t->minimum);
        SetItemText(kMax, t->maximum);
        SetItemText(kMean, t->mean);
        SetItemText(kStd, t->stdDev);
    }
    UpdateChannelButton();
}

void CHistogram::OnTimer(int id) {
    if (id != kTimerId) return;
    SlotSignals& s = *viewer_.signals;
    FollowHideRequest(*this, hide_, Signals().hideRequests[kHideHistogram]);
    // A nonzero histogramPending holds the refresh back with its flag still raised, so no tick of
    // the span is used up while waiting.
    if (s.histogramRefresh == 1 && viewer_.histogramPending == 0) {
        if (!HistogramRefreshStep(refreshTick)) s.histogramRefresh = 0;
        // lastDepth_ starts at 0, so the first refresh centres the cursor too; later, a level from
        // the old depth could lie outside the new range.
        if (Depth() != lastDepth_) {
            levelCursor_ = MiddleLevel(Depth());
            lastDepth_ = Depth();
        }
        RefreshTexts();
        InvalidateItem(histogram_ids::kGraph);
    }
    // Closing comes last so that none of the steps above runs on a destroyed window.
    if (s.histogramCloseRequest == 1) {
        s.histogramCloseRequest = 0;
        CloseWindow();
    }
}

void CHistogram::CloseWindow() {
    viewer_.signals->histogramOpen = 0;
    DestroyWindow();
}

void CHistogram::OnClose() { CloseWindow(); }

void CHistogram::OnFocus(int id, bool gained) {
    if (id != kLevelEdit) return;
    if (gained) editing_ = 1;
    FollowEntryFocus(*this, kLevelEdit, gained, levelText_, savedLevelText_,
                     [this] { return CheckLevelText(); });
}

void CHistogram::OnCommand(int id) {
    SlotSignals& s = *viewer_.signals;
    const std::uint32_t maxLevel = MaxLevel(Depth());
    switch (id) {
        case kCmdExportCsv: Export(); break;
        case kBinning:
            viewer_.record.histBinning = IsItemChecked(kBinning) ? 1 : 0;
            // The pending mark keeps OnTimer from redrawing until it is 0 again; after opening,
            // this window does not set it back itself.
            viewer_.histogramPending = 1;
            s.histogramRefresh = 1;
            break;
        case kChannel: {
            std::uint32_t& selection = viewer_.channelSelection[0];
            selection = viewer_.record.isColour ? NextColourSelection(selection) : 0;
            s.histogramRefresh = 1;
            break;
        }
        case kDown:
            levelCursor_ = LevelDown(levelCursor_);
            // Clearing the toggle drops half a key step, so the next arrow stroke starts from a
            // known state.
            keyStepArmed_ = 0;
            s.histogramRefresh = 1;
            break;
        case kUp:
            levelCursor_ = LevelUp(levelCursor_, maxLevel);
            keyStepArmed_ = 0;
            s.histogramRefresh = 1;
            break;
        case kCenter:
            levelCursor_ = MiddleLevel(Depth());
            s.histogramRefresh = 1;
            break;
        case kOnOff: ToggleLevelCursor(kOnOff, kLevelEdit); break;
        case kEnter:
            editing_ = 0;
            // levelText_ is used as it stands; the edit itself is not read here, unlike in
            // OnKeyFilter.
            levelCursor_ = static_cast<std::uint32_t>(WToI(levelText_));
            SetItemText(kLevelEdit, levelText_);
            InvalidateItem(histogram_ids::kGraph);
            s.histogramRefresh = 1;
            break;
        default: break;
    }
}

bool CHistogram::OnKeyFilter(const ui::KeyEvent& key) {
    SlotSignals& s = *viewer_.signals;
    const std::uint32_t maxLevel = MaxLevel(Depth());
    switch (key.key) {
        case ui::key::kEnter: {
            // The old text is kept because the check works on levelText_ itself. With "128" held
            // and "999" refused, text and cursor both return to 128.
            const std::string copy = levelText_;
            levelText_ = GetItemText(kLevelEdit);
            editing_ = 0;
            if (CheckLevelText()) {
                levelCursor_ = static_cast<std::uint32_t>(WToI(levelText_));
            } else {
                levelText_ = copy;
                levelCursor_ = static_cast<std::uint32_t>(WToI(copy));
            }
            SetItemText(kLevelEdit, levelText_);
            InvalidateItem(histogram_ids::kGraph);
            s.histogramRefresh = 1;
            return true;
        }
        case ui::key::kRight:
        case ui::key::kLeft:
            // The platform reports a key once; its press and release each take one turn of
            // the step toggle, so one key stroke moves the cursor by one level.
            for (int message = 0; message < 2; ++message) {
                // From 0 the first pass arms and the second moves; from 1 the first moves and the
                // second arms again. Either way the cursor moves once and the toggle ends where it
                // began.
                if (!ArrowKeyStep(keyStepArmed_)) continue;
                levelCursor_ = key.key == ui::key::kRight ? LevelUp(levelCursor_, maxLevel)
                                                          : LevelDown(levelCursor_);
                s.histogramRefresh = 1;
            }
            return true;
        case ui::key::kUp:
        case ui::key::kDown:
        case ui::key::kEscape: return true;
        default: return false;
    }
}

void CHistogram::OnMouse(const ui::MouseEvent& event) {
    if (event.action != ui::MouseAction::Down || event.button != ui::MouseButton::Left) return;
    const ui::Rect graph = GetItemRect(histogram_ids::kGraph);
    // Just the horizontal position is passed on, so the height of the click is not tested here; a
    // click without a level leaves the cursor alone.
    if (auto level = HistogramLevelFromClick(event.client.x, graph.left, graph.right - graph.left,
                                             viewer_.record)) {
        levelCursor_ = *level;
        viewer_.signals->histogramRefresh = 1;
    }
}

void CHistogram::Export() {
    const ImageRecord& r = viewer_.record;
    // Copied before the dialog opens, so the file holds the channel its proposed name was made
    // for, even if the selection changes meanwhile. The depth is read when the text is made.
    const std::uint32_t selection = viewer_.channelSelection[0];
    // The text maker captures locals by reference, so it must be run before ExportCsv returns.
    ExportCsv(
        HistogramCsvName(r.fileName, r.isColour == 1, selection),
        [&] { return HistogramCsvText(viewer_.histograms, r.isColour == 1, selection, Depth()); },
        *viewer_.settings, *viewer_.settingsPath, this);
}

void CHistogram::OnPaintSurface(int controlId, Raster& raster, const ui::Rect& /*exposed*/) {
    if (controlId != histogram_ids::kGraph) return;
    const ui::Rect graph = GetItemRect(histogram_ids::kGraph);
    const ImageRecord& r = viewer_.record;
    const std::uint32_t selection = viewer_.channelSelection[0];
    const std::uint32_t depth = Depth();
    const bool colour = r.isColour == 1;
    const DisplaySeriesResult series =
        DisplaySeries(viewer_.histograms, colour, selection, r.histBinning == 1, depth);
    const std::uint32_t tallest = TallestBin(series, colour, selection);
    const HistogramScaleResult scale = HistogramScale(tallest);
    fullScale_ = scale.fullScale;
    stepCount_ = scale.step;

    HistogramGraphInput in;
    in.width = graph.right - graph.left;
    in.height = graph.bottom - graph.top;
    in.levelDepth = depth;
    in.binsShown = series.binsShown;
    in.isColour = colour;
    in.selection = selection;
    in.shownChannel = shownChannel_;
    in.binning = r.histBinning == 1;
    in.groupSize = series.groupSize;
    for (std::uint32_t a = 0; a < series.seriesCount; ++a) in.series[a] = series.series[a];
    in.tallest = tallest;
    in.fullScale = scale.fullScale;
    in.divisions = scale.divisions;
    in.fraction = scale.fraction;
    in.levelCursorOn = levelCursorOn_ != 0;
    in.levelCursor = static_cast<std::int32_t>(levelCursor_);
    DrawHistogramGraph(in, raster);

    frequency_ = FrequencyAtLevel(series, selection, levelCursor_);
    // Rewriting the entry just on a change keeps other paints from wiping a number that is half
    // typed. Moving from level 128 to 129 passes the test even when both bins hold the same count.
    if (levelCursor_ != lastLevel_ || frequency_ != lastFrequency_ || selection != lastSelection_) {
        lastLevel_ = levelCursor_;
        lastFrequency_ = frequency_;
        lastSelection_ = selection;
        levelText_ = std::to_string(levelCursor_);
        SetItemText(kLevelEdit, levelText_);
        SetItemText(kFreq, FrequencyText(frequency_, levelCursor_));
    }
    SetItemText(kYStep, HistogramYStepText(stepCount_));
    const HistogramXLabels x = HistogramXAxisLabels(depth);
    for (int i = 0; i < 4; ++i) SetItemText(kXLabels[i], x.labels[i]);
    SetItemText(kXStep, x.divisionText);
}

}  // namespace nivora
