/*
 * Wraps a live source for a viewer: frames are polled out, their memory goes back, and the
 * source's counters become a rate and a caption. Once Stop has run, or the source reports itself
 * lost or stopped, Poll yields nothing and SetFrozen has no effect. Measure has to be called
 * repeatedly, because the rate is the difference between two readings.
 */
#include "viewer/live_view.h"

#include <cstdio>
#include <utility>

namespace nivora {

LiveView::LiveView(std::unique_ptr<LiveSource> source) : source_(std::move(source)) {}

LiveView::~LiveView() { Stop(); }

std::optional<Frame> LiveView::Poll() {
    if (Frozen()) return std::nullopt;
    return source_->TakeNewest();
}

void LiveView::Recycle(FrameSamples&& samples) {
    if (!stopped_) source_->Recycle(std::move(samples));
}

void LiveView::SetFrozen(bool frozen) {
    if (Ended()) return;
    frozen_ = frozen;
    source_->Hold(frozen);
}

bool LiveView::Ended() const {
    if (stopped_) return true;
    const SourceState state = source_->Status().state;
    return state == SourceState::Lost || state == SourceState::Stopped;
}

void LiveView::Measure(std::int64_t nowMs) {
    const std::uint64_t received = source_->Status().received;
    // A negative measuredAt_ means no reading yet, so the first call only stores the baseline and
    // the rate stays 0.0.
    if (measuredAt_ < 0) {
        measuredAt_ = nowMs;
        receivedAt_ = received;
        return;
    }
    const std::int64_t span = nowMs - measuredAt_;
    if (span < 1000) return;
    // 57 more frames over 1500 ms give 57 * 1000 / 1500 = 38.0.
    fps_ = double(received - receivedAt_) * 1000.0 / double(span);
    measuredAt_ = nowMs;
    receivedAt_ = received;
}

std::string LiveView::CaptionTail(const std::string& pixelFormat) const {
    const SourceStatus s = source_->Status();
    char rate[64];
    std::snprintf(rate, sizeof rate, "%.1f fps", Frozen() ? 0.0 : fps_);
    std::string text = "  " + pixelFormat + "  " + rate + "  " + std::to_string(s.dropped) +
                       " dropped";
    if (stopped_ || s.state == SourceState::Stopped) text += "  Stopped";
    else if (s.state == SourceState::Lost) text += "  Camera lost";
    else if (frozen_) text += "  Frozen";
    else if (s.state == SourceState::Silent) text += "  No frames from the camera";
    return text;
}

void LiveView::Stop() {
    if (stopped_) return;
    stopped_ = true;
    source_->Stop();
}

}  // namespace nivora
