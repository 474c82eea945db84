// The worker pool that splits one call's work across cores.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/system/parallel_work.h"

namespace nivora::system {
namespace {

// The pool's promises to its callers hold without a single exception being thrown.
static_assert(noexcept(ParallelFor({}, [](std::size_t, std::size_t, std::size_t) {})));
static_assert(noexcept(ParallelForEach(0, 0, [](std::size_t, std::size_t) {})));
static_assert(noexcept(ParallelLanes(0)));
static_assert(noexcept(ParallelChunk(0, 0, 0)));

// What one job did: how often each index ran, and which thread ran each lane.
struct Record {
    explicit Record(std::size_t count) : runs(count) {}

    void Ran(std::size_t begin, std::size_t end, std::size_t lane) {
        for (std::size_t i = begin; i < end; ++i) runs[i].fetch_add(1);
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back({begin, end, lane, std::this_thread::get_id()});
    }

    // Every index once, in chunks of at most `chunk`, lanes below `lanes`, each lane on one
    // thread only (so per-lane buffers are never shared), lane 0 on the caller's thread.
    void Check(std::size_t chunk, std::size_t lanes, std::thread::id caller) const {
        for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << "index " << i;
        std::vector<std::thread::id> laneThread(lanes);
        for (const Call& c : calls) {
            EXPECT_LT(c.begin, c.end);
            EXPECT_LE(c.end - c.begin, std::max<std::size_t>(chunk, 1));
            ASSERT_LT(c.lane, lanes);
            if (laneThread[c.lane] == std::thread::id{}) laneThread[c.lane] = c.thread;
            EXPECT_EQ(laneThread[c.lane], c.thread) << "lane " << c.lane << " on two threads";
            if (c.lane == 0) {
                EXPECT_EQ(c.thread, caller);
            }
        }
    }

    struct Call {
        std::size_t begin, end, lane;
        std::thread::id thread;
    };
    std::vector<std::atomic<int>> runs;
    std::mutex mutex;
    std::vector<Call> calls;
};

TEST(ParallelWork, EveryIndexRunsOnceInChunksOnLanesInRange) {
    const struct {
        std::size_t count, chunk, maxLanes;
    } cases[] = {
        {0, 1, 0},        {1, 1, 0},     {2, 1, 0},    {7, 0, 0},    {5, 100, 0},
        {1000, 1, 0},     {1000, 7, 0},  {1000, 7, 1}, {1000, 3, 2}, {1000, 1, kMemoryBoundLanes},
        {100'003, 64, 0}, {64, 1, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "count " << c.count << " chunk " << c.chunk << " lanes " << c.maxLanes);
        Record r(c.count);
        ParallelFor({c.count, c.chunk, c.maxLanes},
                    [&](std::size_t b, std::size_t e, std::size_t lane) { r.Ran(b, e, lane); });
        r.Check(c.chunk, ParallelLanes(c.maxLanes), std::this_thread::get_id());
        if (c.maxLanes == 1) {
            for (const auto& call : r.calls) EXPECT_EQ(call.thread, std::this_thread::get_id());
        }
    }
}

TEST(ParallelWork, ForEachHandsOutSingleIndexes) {
    Record r(513);
    ParallelForEach(513, kMemoryBoundLanes,
                    [&](std::size_t i, std::size_t lane) { r.Ran(i, i + 1, lane); });
    r.Check(1, ParallelLanes(kMemoryBoundLanes), std::this_thread::get_id());
}

TEST(ParallelWork, LanesAreBoundedByTheLimitAndTheMachine) {
    const std::size_t all = ParallelLanes();
    EXPECT_GE(all, 1u);
    EXPECT_LE(all, AffinityCores());
    EXPECT_EQ(ParallelLanes(1), 1u);
    EXPECT_EQ(ParallelLanes(kMemoryBoundLanes), std::min(all, kMemoryBoundLanes));
    EXPECT_EQ(ParallelLanes(100'000), all);
    EXPECT_EQ(ParallelLanesHere(kMemoryBoundLanes), ParallelLanes(kMemoryBoundLanes));
}

// taskset and container CPU sets narrow the cores a process gets; the machine's core count
// does not see them.
TEST(ParallelWork, AffinityCoresFollowTheCpuSet) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    const int available = CPU_COUNT(&saved);
    EXPECT_EQ(AffinityCores(), static_cast<std::size_t>(available));
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE && cpus.size() < 2; ++c)
        if (CPU_ISSET(c, &saved)) cpus.push_back(c);
    for (std::size_t n = 1; n <= cpus.size(); ++n) {
        cpu_set_t narrow;
        CPU_ZERO(&narrow);
        for (std::size_t i = 0; i < n; ++i) CPU_SET(cpus[i], &narrow);
        ASSERT_EQ(sched_setaffinity(0, sizeof narrow, &narrow), 0);
        EXPECT_EQ(AffinityCores(), n);
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
}

TEST(ParallelWork, WorkersTakePartInLargeJobs) {
    if (ParallelLanes() < 2) GTEST_SKIP() << "one core";
    // The first chunk waits for some other thread to run a chunk: the job finishes only
    // when a worker joined. The deadline only keeps a broken pool from hanging the test.
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> other{false};
    bool waited = false;
    ParallelFor({64, 1, 2}, [&](std::size_t begin, std::size_t, std::size_t) {
        if (std::this_thread::get_id() != caller) other = true;
        if (begin != 0) return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!other && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        waited = true;
    });
    EXPECT_TRUE(waited);
    EXPECT_TRUE(other.load());
}

TEST(ParallelWork, NestedJobRunsInlineOnTheOuterBodysThread) {
    constexpr std::size_t kOuter = 64, kInner = 50;
    std::vector<std::atomic<int>> runs(kOuter * kInner);
    std::atomic<int> foreign{0};
    ParallelFor({kOuter, 1, 0}, [&](std::size_t o, std::size_t, std::size_t) {
        const std::thread::id outer = std::this_thread::get_id();
        if (ParallelLanesHere() != 1) ++foreign;  // what a body sizes its lane buffers by
        ParallelFor({kInner, 3, 0}, [&](std::size_t b, std::size_t e, std::size_t lane) {
            if (std::this_thread::get_id() != outer || lane != 0) ++foreign;
            for (std::size_t i = b; i < e; ++i) runs[o * kInner + i].fetch_add(1);
        });
    });
    EXPECT_EQ(foreign.load(), 0);
    for (const auto& r : runs) ASSERT_EQ(r.load(), 1);
}

TEST(ParallelWork, SeveralCallersAtOnceEachGetTheirWholeJob) {
    constexpr int kCallers = 6, kRounds = 40;
    std::atomic<int> bad{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < kCallers; ++t) {
        callers.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                const std::size_t count = 200 + 37 * t + round;
                const std::size_t lanes = t % 2 ? kMemoryBoundLanes : 0;
                std::vector<std::atomic<int>> runs(count);
                std::atomic<bool> laneBad{false};
                ParallelFor({count, 1 + static_cast<std::size_t>(t), lanes},
                            [&](std::size_t b, std::size_t e, std::size_t lane) {
                                if (lane >= ParallelLanes(lanes)) laneBad = true;
                                for (std::size_t i = b; i < e; ++i) runs[i].fetch_add(1);
                            });
                // Checked as soon as the call returns: nothing may still be running.
                for (const auto& r : runs)
                    if (r.load() != 1) ++bad;
                if (laneBad) ++bad;
            }
        });
    }
    for (auto& c : callers) c.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST(ParallelWork, ChunkSizeFollowsLanesAndCost) {
    const struct {
        std::size_t count, lanes, perLane;
        std::int64_t cost, minCost;
        std::size_t chunk;
    } cases[] = {
        {0, 4, 3, 0, 0, 1},                     // nothing to split
        {1000, 4, 2, 0, 0, 125},                // 8 chunks
        {1001, 4, 2, 0, 0, 126},                // rounded up: still 8 chunks
        {5, 4, 3, 0, 0, 1},                     // fewer indexes than chunks wanted
        {1000, 0, 0, 0, 0, 1000},               // no lanes counts as one
        {1000, 16, 3, 100, 100'000, 1000},      // 100,000 in all: under two chunks' worth, inline
        {1000, 16, 3, 500, 100'000, 200},       // affords 5 chunks of the 48 wanted
        {1000, 16, 3, 1'000'000, 100'000, 21},  // cost allows any split: 48 chunks
        {std::size_t{1} << 40, 2, 1, std::int64_t{1} << 40, 1,
         std::size_t{1} << 39},  // no overflow
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParallelChunk(c.count, c.lanes, c.perLane, c.cost, c.minCost), c.chunk)
            << c.count << " " << c.lanes << " " << c.perLane << " " << c.cost << " " << c.minCost;
    }
}

}  // namespace
}  // namespace nivora::system
