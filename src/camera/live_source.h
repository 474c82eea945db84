#pragma once
// A live source: frames whose newest one changes (a camera, or a scripted source in the
// tests). A file's pages are read on demand by index (imagefile/frame_source.h); a live
// source is pushed by a thread of its own, so the window thread asks for the newest frame at
// its own pace and never waits: the source keeps at most one frame that was not taken yet,
// and every frame a newer one replaced before it was taken is counted as dropped. Its frames
// carry their own facts, since a camera's format or region may change while it runs.

#include <cstdint>
#include <optional>
#include <string>

#include "camera/frame.h"

namespace nivora {

enum class SourceState {
    Running,   // frames arrive
    Silent,    // running, but nothing arrived for longer than the source's timeout
    Lost,      // the device is gone (unplugged, powered off, control lost); no more frames
    Stopped,   // stopped by its owner, or it ended after a fault
};

struct SourceStatus {
    SourceState state = SourceState::Running;
    std::uint64_t received = 0;  // complete frames that arrived
    std::uint64_t dropped = 0;   // frames replaced by a newer one before they were taken
    std::string message;         // why the source is Lost or Stopped, when it knows
    // The transport's own counts, where it keeps them: frames it could not deliver whole,
    // and frames it had no free buffer for (an underrun of ours).
    std::uint64_t failed = 0;
    std::uint64_t underruns = 0;
};

class LiveSource {
  public:
    virtual ~LiveSource() = default;
    // What the caption calls the source ("Aravis Fake 1").
    virtual std::string Name() const = 0;
    // The newest frame not taken yet; nullopt when none arrived since the last call.
    virtual std::optional<Frame> TakeNewest() = 0;
    virtual SourceStatus Status() const = 0;
    // While held, frames that arrive are let go without being kept or counted (a frozen
    // viewer); the source itself goes on running.
    virtual void Hold(bool held) = 0;
    // A frame's memory handed back for the next frames, so a steady stream allocates nothing.
    virtual void Recycle(FrameSamples&& samples) { (void)samples; }
    // Stops delivering and frees what the source holds; called before it is destroyed.
    virtual void Stop() = 0;
};

}  // namespace nivora
