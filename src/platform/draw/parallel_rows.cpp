#include "platform/draw/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace nivora {

namespace {

// Below this much work per part, handing rows to another core does not pay.
constexpr std::int64_t kMinCostPerPart = 100'000;
constexpr unsigned kMaxWorkers = 15;

// Workers started once and kept: starting a thread costs far more than a paint's share of
// work on some systems. A job is a count of parts that the workers and the calling thread
// take one by one; the call returns when the last part is done.
class WorkerPool {
public:
    static WorkerPool& Instance() {
        static WorkerPool pool;
        return pool;
    }

    unsigned Workers() const { return static_cast<unsigned>(threads_.size()); }

    void Run(std::int32_t parts, const std::function<void(std::int32_t)>& part) {
        // One job at a time; a second caller (never the case in this program) waits.
        std::lock_guard<std::mutex> serial(runMutex_);
        std::uint32_t generation;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job_ = &part;
            parts_ = parts;
            done_.store(0);
            generation = ++generation_;
            claim_.store(std::uint64_t{generation} << 32);
        }
        // One wake-up call for all: each call is a system call, and on some systems those
        // cost more than a whole part of the work.
        wake_.notify_all();
        Work();
        // Every part claimed and finished: no thread can still reach this job, since a
        // claim names the job's generation.
        if (done_.load() == parts) return;
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [&] { return done_.load() == parts; });
    }

    ~WorkerPool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

private:
    WorkerPool() {
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned wanted = std::min(cores > 1 ? cores - 1 : 0u, kMaxWorkers);
        for (unsigned i = 0; i < wanted; ++i) {
            // A system that refuses more threads leaves fewer workers; the caller's own
            // thread always takes part, so the work still gets done.
            try {
                threads_.emplace_back([this] { Loop(); });
            } catch (...) {
                break;
            }
        }
    }

    // Claims the next part of job `generation`; -1 when that job has no part left or has
    // been replaced.
    std::int32_t Claim(std::uint32_t generation, std::int32_t parts) {
        std::uint64_t v = claim_.load();
        for (;;) {
            if (static_cast<std::uint32_t>(v >> 32) != generation) return -1;
            const auto index = static_cast<std::int32_t>(v & 0xFFFFFFFFu);
            if (index >= parts) return -1;
            if (claim_.compare_exchange_weak(v, v + 1)) return index;
        }
    }

    // Takes parts of the current job until none are left.
    void Work() {
        const std::function<void(std::int32_t)>* job;
        std::int32_t parts;
        std::uint32_t generation;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job = job_;
            parts = parts_;
            generation = generation_;
        }
        if (job == nullptr) return;
        std::int32_t finished = 0;
        for (std::int32_t i = Claim(generation, parts); i >= 0; i = Claim(generation, parts)) {
            (*job)(i);
            ++finished;
        }
        if (finished == 0) return;
        if (done_.fetch_add(finished) + finished == parts) {
            // Under the lock, so the caller cannot miss it between its check and its wait.
            std::lock_guard<std::mutex> lock(mutex_);
            finished_.notify_all();
        }
    }

    void Loop() {
        std::uint32_t seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || (generation_ != seen && job_ != nullptr); });
                if (stop_) return;
                seen = generation_;
            }
            Work();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex runMutex_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    const std::function<void(std::int32_t)>* job_ = nullptr;
    std::int32_t parts_ = 0;
    std::atomic<std::int32_t> done_{0};
    std::uint32_t generation_ = 0;
    // Generation of the current job (high half) and its next unclaimed part (low half).
    std::atomic<std::uint64_t> claim_{0};
    bool stop_ = false;
};

}  // namespace

void ParallelRows(std::int32_t count, std::int64_t costPerRow,
                  const std::function<void(std::int32_t, std::int32_t)>& body) {
    if (count <= 0) return;
    const std::int64_t total = std::max<std::int64_t>(costPerRow, 1) * count;
    if (total < 2 * kMinCostPerPart) {
        body(0, count);
        return;
    }
    WorkerPool& pool = WorkerPool::Instance();
    // A few parts per core, so a core that starts late still finds work.
    const std::int64_t cores = pool.Workers() + 1;
    const std::int64_t parts =
        std::min<std::int64_t>({cores * 3, count, total / kMinCostPerPart});
    if (parts <= 1 || cores == 1) {
        body(0, count);
        return;
    }
    auto bound = [&](std::int64_t i) { return static_cast<std::int32_t>(count * i / parts); };
    const std::function<void(std::int32_t)> part = [&](std::int32_t i) {
        body(bound(i), bound(i + 1));
    };
    pool.Run(static_cast<std::int32_t>(parts), part);
}

}  // namespace nivora
