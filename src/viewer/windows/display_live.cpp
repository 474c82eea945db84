// A viewer of a live source: the frames that reach the canvas, Freeze, and the caption's
// rate and state. Everything else (region, lines, zoom, the tool windows and their tick) is
// the file viewer's own and works on whichever frame the canvas shows.

#include <chrono>

#include "analysis/region_analysis.h"
#include "slots/slot_signals.h"
#include "imagefile/frame_source.h"
#include "settings/app_settings.h"
#include "viewer/live_frame.h"
#include "viewer/page_stepping.h"
#include "viewstate/region.h"
#include "viewer/viewer_caption.h"
#include "viewer/windows/camera_window.h"
#include "viewer/windows/display_window.h"

namespace nivora {
namespace {

std::int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

CDisplay* CDisplay::OpenLive(const ImageRecord& record, SlotSignals& signals,
                             std::uint8_t& relayoutRequest, AppSettings& settings,
                             const std::string& settingsPath, std::unique_ptr<LiveView> live,
                             Frame first) {
    relayoutRequest = 0;
    ImportedImage image;
    FramePicture(record, first.samples, image.picture);
    image.samples = std::move(first.samples);
    auto* viewer =
        new CDisplay(record, signals, relayoutRequest, settings, settingsPath, std::move(image));
    first.samples.clear();
    viewer->liveFacts_ = std::move(first);
    viewer->shownFrame_ = viewer->liveFacts_.number;
    viewer->live_ = std::move(live);
    // A region of a large frame is counted on the workers, as a file's is, so the window
    // thread never waits for a count of every frame; the frame stays on the canvas meanwhile
    // (see LiveTick).
    viewer->regionAnalysis_ = std::make_unique<RegionAnalysis>(std::make_unique<ThreadRunner>(),
                                                               kLiveTickSamples);
    if (!viewer->CreateModeless()) {
        delete viewer;
        return nullptr;
    }
    relayoutRequest = 1;
    return viewer;
}

void CDisplay::StartLive() { SetTimer(kLiveTimerId, kLiveMilliseconds); }

void CDisplay::LiveTick() {
    if (!live_ || closed_) return;
    if (regionAnalysis_->Busy()) {
        // A frame is being counted on the workers: the canvas keeps it until its figures are
        // taken, so that they are written while the frame they belong to is the one shown.
        if (!regionAnalysis_->Finished()) return;
        countAsked_.histogramOpen = signals->histogramOpen != 0;
        if (regionAnalysis_->Update(countAsked_, histograms, record, histogramPending))
            signals->histogramRefresh = 1;
        if (regionAnalysis_->Shows(countAsked_)) measuredFrame_ = shownFrame_;
        if (regionAnalysis_->Busy()) return;
    }
    if (aidFigures_->Busy()) {
        // The viewing aids' figures are counted the same way and held to their frame alike.
        if (!aidFigures_->Finished()) return;
        aidFigures_->Update(AidInputs());
        if (aidFigures_->Busy()) return;
    }
    std::optional<Frame> frame = live_->Poll();
    if (frame) ShowFrame(std::move(*frame));
}

void CDisplay::ShowFrame(Frame frame) {
    if (!frame.Complete()) {
        live_->Recycle(std::move(frame.samples));
        return;
    }
    if (!FrameFitsRecord(frame, record)) {
        // The camera's region or format changed: the viewer takes the new layout as an
        // import of a new image would, keeping its slot, size and name.
        ImageRecord next;
        if (!LiveRecordOf(frame, record.slot, record.fileName, record.displayRatio, next)) {
            live_->Recycle(std::move(frame.samples));
            return;
        }
        next.appliedRatio = record.appliedRatio;
        record = next;
        signals->imageWidth = record.width;
        signals->imageHeight = record.height;
        regionRect = DefaultRegion(record.width, record.height);
        lastRegion = undoRegion = regionRect;
        regionCanvasRect = RegionToCanvas(regionRect, Ratio());
        canvas.SetRegion(regionRect, Ratio());
        typeText = TypeTextOf(record);
        bits = record.bitsPerSample;
        channelSelection.fill(record.isColour == 1 ? 4 : 0);
        histogramPending = 1;
        relayoutNeeded = 1;
    }
    pixels.swap(frame.samples);
    live_->Recycle(std::move(frame.samples));
    shownFrame_ = frame.number;
    ++framesShown_;
    liveFacts_ = std::move(frame);
    liveFacts_.samples.clear();

    DisplayImage picture = canvas.ReleasePicture();
    FramePicture(record, pixels, picture);  // on a failure the last picture stays
    canvas.TakePicture(record, picture);
    if (contrast_.On()) {
        const Region* region = regionOn ? &regionRect : nullptr;
        if (const std::optional<SampleRange> range =
                StretchRange(pixels, record.width, record.height, record.isColour == 1, region);
            range && range->high > range->low)
            canvas.StretchContrast(pixels, record.width, record.height, record.isColour == 1,
                                   *range);
    }
    InvalidateItem(display_ids::kCanvas);
}

void CDisplay::ToggleFreeze() {
    if (!live_ || closed_) return;
    live_->SetFrozen(!live_->Frozen());
    UpdateCaption();
}

void CDisplay::OpenCameraWindow() {
    if (live_ && !closed_) CCameraWindow::Open(live_);
}

void CDisplay::UpdateLiveCaption() {
    live_->Measure(SteadyMilliseconds());
    const std::string text = CaptionOf(record, settings->CAP_STYLE) +
                             PageCaptionSuffix(pageShown, pageCount) +
                             live_->CaptionTail(liveFacts_.pixelFormat);
    if (text != captionText) UpdateCaption();
}

}  // namespace nivora
