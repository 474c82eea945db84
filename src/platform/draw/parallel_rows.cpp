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
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job_ = &part;
            parts_ = parts;
            next_.store(0);
            done_ = 0;
            ++generation_;
        }
        wake_.notify_all();
        Work();
        std::unique_lock<std::mutex> lock(mutex_);
        // Also wait for every worker that picked up this job to let go of it, so none can
        // take a part of the next job with this one's function.
        finished_.wait(lock, [&] { return done_ == parts_ && active_ == 0; });
        job_ = nullptr;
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

    // Takes parts of the current job until none are left.
    void Work() {
        const std::function<void(std::int32_t)>* job;
        std::int32_t parts;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job = job_;
            parts = parts_;
            if (job == nullptr) return;
            ++active_;
        }
        std::int32_t finished = 0;
        for (std::int32_t i = next_.fetch_add(1); i < parts; i = next_.fetch_add(1)) {
            (*job)(i);
            ++finished;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        done_ += finished;
        --active_;
        if (done_ == parts_ && active_ == 0) finished_.notify_all();
    }

    void Loop() {
        std::uint64_t seen = 0;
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
    std::int32_t done_ = 0;
    std::int32_t active_ = 0;  // threads inside Work() with the current job
    std::atomic<std::int32_t> next_{0};
    std::uint64_t generation_ = 0;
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
