#pragma once
// What a viewer of a live source keeps beside its image: the source, whether the picture is
// frozen, and the rate at which frames arrive, for the caption. The window thread polls it
// at its own pace; nothing here waits for the source.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "camera/live_source.h"

namespace nivora {

class LiveView {
  public:
    explicit LiveView(std::unique_ptr<LiveSource> source);
    ~LiveView();
    LiveView(const LiveView&) = delete;
    LiveView& operator=(const LiveView&) = delete;

    // The frame to show now: a newer one than the last, while the picture runs.
    std::optional<Frame> Poll();
    // The memory of a frame that left the canvas, for the source to fill again.
    void Recycle(FrameSamples&& samples);

    // A frozen picture keeps its frame; the source drops what arrives meanwhile without
    // counting it. A source that is lost or stopped leaves the picture frozen for good.
    bool Frozen() const { return frozen_ || Ended(); }
    void SetFrozen(bool frozen);
    bool Ended() const;

    // Frames per second received, measured over at least a second; `nowMs` is any steady
    // clock in milliseconds.
    void Measure(std::int64_t nowMs);
    double FramesPerSecond() const { return fps_; }

    // "  Mono16  57.0 fps  3 dropped" and what became of the source: "  Frozen",
    // "  No frames from the camera", "  Camera lost", "  Stopped".
    std::string CaptionTail(const std::string& pixelFormat) const;

    SourceStatus Status() const { return source_->Status(); }
    const std::string Name() const { return source_->Name(); }
    LiveSource& Source() { return *source_; }
    // Stops the source (its stream thread ends and its buffers go); the last frame stays.
    void Stop();
    // Stop was called: the viewer has let the source go.
    bool Stopped() const { return stopped_; }

  private:
    std::unique_ptr<LiveSource> source_;
    bool frozen_ = false;
    bool stopped_ = false;
    double fps_ = 0.0;
    std::int64_t measuredAt_ = -1;
    std::uint64_t receivedAt_ = 0;
};

}  // namespace nivora
