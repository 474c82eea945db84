#pragma once
// The hand-off between a producing thread (a camera's stream thread) and the window thread:
// one slot, the newest frame wins. A frame that arrives while an older one waits replaces
// it and the older one is counted as dropped; a frame older than one already held or taken
// (a late delivery) never replaces it and is dropped itself. Both sides only hold the lock
// for a move of the frame's header, never for a copy of its samples.

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "camera/frame.h"

namespace nivora {

class NewestFrameSlot {
  public:
    // Producer side. Returns false when the frame was dropped at once (late, or held).
    bool Put(Frame frame);
    // Consumer side: the waiting frame, if any.
    std::optional<Frame> Take();

    // While held, Put lets frames go without keeping or counting them.
    void Hold(bool held);
    bool Held() const;

    std::uint64_t Received() const;
    std::uint64_t Dropped() const;

    // Spare sample memory for the producer, so frames of one size reuse their buffers.
    // At most kSpares are kept; the producer asks for one of at least `count` samples.
    static constexpr std::size_t kSpares = 2;
    void Recycle(FrameSamples&& samples);
    FrameSamples Spare(std::size_t count);

  private:
    mutable std::mutex mutex_;
    std::optional<Frame> waiting_;
    std::uint64_t newest_ = 0;  // number of the newest frame held or taken
    std::uint64_t received_ = 0;
    std::uint64_t dropped_ = 0;
    bool held_ = false;
    std::vector<FrameSamples> spares_;
};

}  // namespace nivora
