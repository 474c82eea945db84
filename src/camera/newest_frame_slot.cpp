/*
 * Passes the newest frame from a producer to a consumer under one mutex and keeps a few sample
 * buffers for reuse. Put compares frame numbers and either stores the frame or drops it; Take
 * empties the slot but leaves newest_ alone, so a late frame is still recognised afterwards.
 * Recycle and Spare move buffers in and out of the spares.
 */
#include "camera/newest_frame_slot.h"

#include <utility>

namespace nivora {

bool NewestFrameSlot::Put(Frame frame) {
    FrameSamples freed;  // released outside the lock
    {
        std::lock_guard lock(mutex_);
        // A held frame leaves the counters and newest_ as they were.
        if (held_) {
            freed = std::move(frame.samples);
        } else {
            ++received_;
            // Numbers start at 1, so the first frame passes the initial 0. After frame 7, a late 5
            // or a second 7 counts as both received and dropped.
            if (frame.number <= newest_) {
                ++dropped_;
                freed = std::move(frame.samples);
            } else {
                if (waiting_) {
                    ++dropped_;
                    freed = std::move(waiting_->samples);
                }
                newest_ = frame.number;
                waiting_ = std::move(frame);
                return true;
            }
        }
        if (!freed.empty() && spares_.size() < kSpares) {
            spares_.push_back(std::move(freed));
            return false;
        }
    }
    return false;
}

std::optional<Frame> NewestFrameSlot::Take() {
    std::lock_guard lock(mutex_);
    std::optional<Frame> out = std::move(waiting_);
    // Moving from an optional leaves it engaged, so without the reset the next Take would hand out
    // a moved-from frame.
    waiting_.reset();
    return out;
}

void NewestFrameSlot::Hold(bool held) {
    // Declared before the lock, so the memory is released after the mutex. A frame let go here
    // does not count as dropped.
    FrameSamples freed;
    {
        std::lock_guard lock(mutex_);
        held_ = held;
        // A frame that waited across a freeze is old news once the picture runs again.
        if (held && waiting_) {
            freed = std::move(waiting_->samples);
            waiting_.reset();
        }
    }
}

bool NewestFrameSlot::Held() const {
    std::lock_guard lock(mutex_);
    return held_;
}

std::uint64_t NewestFrameSlot::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::uint64_t NewestFrameSlot::Dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void NewestFrameSlot::Recycle(FrameSamples&& samples) {
    FrameSamples freed = std::move(samples);
    std::lock_guard lock(mutex_);
    // Memory that finds no place is freed with the local, after the lock is gone. An empty buffer
    // must not use up one of the few places.
    if (spares_.size() < kSpares && freed.capacity() > 0) spares_.push_back(std::move(freed));
}

FrameSamples NewestFrameSlot::Spare(std::size_t count) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < spares_.size(); ++i) {
        // Only the capacity is checked, so the caller still has to set the size. For 640x480 mono,
        // 307200 samples are asked for and a 320x240 buffer with room for 76800 is passed over.
        if (spares_[i].capacity() >= count) {
            FrameSamples out = std::move(spares_[i]);
            spares_.erase(spares_.begin() + std::ptrdiff_t(i));
            return out;
        }
    }
    // Spares of another size (the format or the region changed) are of no more use.
    spares_.clear();
    // An empty buffer tells the producer to allocate its own.
    return {};
}

}  // namespace nivora
