#include "camera/newest_frame_slot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/camera/scripted_live_source.h"

namespace nivora {
namespace {

using testing_support::RampFrame;

TEST(NewestFrameSlot, NewestWinsAndEveryReplacedOrLateFrameCountsAsDropped) {
    NewestFrameSlot slot;
    EXPECT_FALSE(slot.Take());
    EXPECT_TRUE(slot.Put(RampFrame(1, 4, 2, 10)));
    EXPECT_TRUE(slot.Put(RampFrame(2, 4, 2, 20)));
    EXPECT_TRUE(slot.Put(RampFrame(3, 4, 2, 30)));
    std::optional<Frame> got = slot.Take();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->number, 3u);
    EXPECT_EQ(got->samples[0], 30);
    EXPECT_FALSE(slot.Take());  // taken once

    // Late deliveries: older than what was taken, and older than what waits.
    EXPECT_FALSE(slot.Put(RampFrame(2, 4, 2, 0)));
    EXPECT_FALSE(slot.Take());
    EXPECT_TRUE(slot.Put(RampFrame(5, 4, 2, 50)));
    EXPECT_FALSE(slot.Put(RampFrame(4, 4, 2, 40)));
    EXPECT_EQ(slot.Take()->number, 5u);
    EXPECT_EQ(slot.Received(), 6u);
    EXPECT_EQ(slot.Dropped(), 4u);  // 1 and 2 replaced, 2 and 4 late
}

TEST(NewestFrameSlot, HeldSlotLetsFramesGoUncountedAndForgetsTheOneWaiting) {
    NewestFrameSlot slot;
    slot.Put(RampFrame(1, 2, 2, 0));
    slot.Hold(true);
    EXPECT_FALSE(slot.Take());  // what waited across the freeze is old news
    EXPECT_FALSE(slot.Put(RampFrame(2, 2, 2, 0)));
    EXPECT_FALSE(slot.Take());
    slot.Hold(false);
    slot.Put(RampFrame(3, 2, 2, 0));
    EXPECT_EQ(slot.Take()->number, 3u);
    EXPECT_EQ(slot.Received(), 2u);
    EXPECT_EQ(slot.Dropped(), 0u);
}

TEST(NewestFrameSlot, SpareMemoryIsReusedOnlyWhenLargeEnough) {
    NewestFrameSlot slot;
    FrameSamples big(100);
    const std::uint16_t* memory = big.data();
    slot.Recycle(std::move(big));
    EXPECT_TRUE(slot.Spare(200).empty());  // too small: dropped, a fresh one is made
    FrameSamples again(100);
    memory = again.data();
    slot.Recycle(std::move(again));
    const FrameSamples spare = slot.Spare(100);
    EXPECT_EQ(spare.data(), memory);
}

// The stream thread and the window thread at full speed: the window only ever sees frames
// newer than the last it saw, and every frame is either taken or counted as dropped.
TEST(NewestFrameSlot, ProducerAndConsumerThreadsNeverSeeAnOlderFrame) {
    NewestFrameSlot slot;
    constexpr std::uint64_t kFrames = 20000;
    std::thread producer([&] {
        for (std::uint64_t n = 1; n <= kFrames; ++n) {
            Frame f;
            f.number = n;
            f.samples = slot.Spare(1);
            f.samples.assign(1, static_cast<std::uint16_t>(n));
            slot.Put(std::move(f));
        }
    });
    std::uint64_t last = 0, taken = 0;
    bool ordered = true;
    while (last < kFrames) {
        if (std::optional<Frame> f = slot.Take()) {
            ordered = ordered && f->number > last && f->samples[0] == std::uint16_t(f->number);
            last = f->number;
            ++taken;
            slot.Recycle(std::move(f->samples));
        }
    }
    producer.join();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(taken + slot.Dropped(), kFrames);
}

}  // namespace
}  // namespace nivora
