// The viewer over a source of several frames (the pages of a multi-page TIFF): the frame
// shown is read when it is asked for, and replaces the samples and the picture in place, so
// that the tick, the tool windows, the CSV export and the region save all follow it.
#include "dialogs/windows/message_boxes.h"
#include "imagefile/conversion_messages.h"
#include "imagefile/frame_source.h"
#include "platform/services/services.h"
#include "slots/slot_signals.h"
#include "viewer/page_stepping.h"
#include "viewer/windows/display_window.h"
#include "viewer/windows/page_entry.h"

namespace nivora {

void CDisplay::OpenFrames() {
    if (!frames_) frames_ = OpenFrameSource(record);
    pageShown = 0;
    pageCount = frames_ ? frames_->FrameCount() : 1;
    pagesLeftOut = frames_ ? frames_->LeftOut() : 0;
}

void CDisplay::UseFramesForTesting(std::unique_ptr<FrameSource> frames) {
    frames_ = std::move(frames);
    OpenFrames();
    UpdateCaption();
}

bool CDisplay::StepPageKey(const ui::KeyEvent& key) {
    if (closed_ || key.ctrl) return false;
    const std::optional<std::size_t> next = SteppedPage(pageShown, pageCount, key.key);
    if (!next) return false;
    // A held key repeats: each repeat shows the next frame, so the stack plays.
    ShowPage(*next);
    return true;
}

bool CDisplay::ShowPage(std::size_t index) {
    if (!frames_ || closed_ || index == pageShown || index >= frames_->FrameCount()) return false;
    // Nothing reads the samples while they are replaced: a count in the background is
    // waited for and dropped.
    regionAnalysis_->Forget();
    PixelBuffer next;
    DisplayImage picture;
    const ReadStatus read = frames_->ReadFrame(index, next);
    if (read != ReadStatus::Ok || !FramePicture(record, next, picture)) {
        const ErrorLines lines = ConversionFailureLines(
            read == ReadStatus::Ok ? ConvertResult::NotSupported : ConvertResultOf(read));
        ShowErrorBox(" : Error", "", lines.top, lines.bottom, this);
        return false;
    }
    pixels = std::move(next);
    canvas.TakePicture(record, picture);
    contrast_.Forget();
    UpdateContrast();
    pageShown = index;
    histogramPending = 1;
    SlotSignals& s = *signals;
    s.histogramRefresh = s.hProfileRefresh = s.vProfileRefresh = s.viewChanged = 1;
    UpdateCaption();
    InvalidateItem(display_ids::kCanvas);
    return true;
}

void CDisplay::GoToPage() {
    if (!frames_) return;
    CPageEntry entry(pageShown, pageCount, services::CursorPos());
    entry.RunModal(this);
    if (entry.Chosen()) ShowPage(*entry.Chosen());
}

}  // namespace nivora
