#include "platform/system/parallel_work.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace nivora::system {

namespace {

// Beyond this many threads the jobs of this program stop getting faster.
constexpr std::size_t kMaxLanes = 32;

using Body = FunctionRef<void(std::size_t, std::size_t, std::size_t)>;

// True on a thread while it runs a job's body: a job started there runs inline, since the
// outer job has the cores already and waiting for workers from inside one could stall.
thread_local bool tInsideJob = false;

std::size_t MachineLanes() {
    static const std::size_t lanes = std::clamp<std::size_t>(AffinityCores(), 1, kMaxLanes);
    return lanes;
}

// One call's job. It lives on the caller's stack; the pool's list points at it only while
// the caller has it open.
struct Job {
    Job(const ParallelJob& j, std::size_t laneCount, Body b)
        : count(j.count), chunk(j.chunk), lanes(laneCount), body(b) {}

    const std::size_t count;
    const std::size_t chunk;
    const std::size_t lanes;
    const Body body;
    // Start of the next chunk to hand out; runs past `count` once the job is all handed out.
    std::atomic<std::size_t> next{0};
    // Guarded by the pool's mutex:
    std::size_t joined = 1;  // lanes handed out, the caller's lane 0 included
    std::size_t inside = 0;  // workers still working on it
    bool closed = false;     // taken off the list: no worker joins any more
    Job* link = nullptr;

    bool Joinable() const { return joined < lanes && next.load(std::memory_order_relaxed) < count; }

    void Work(std::size_t lane) {
        for (;;) {
            const std::size_t begin = next.fetch_add(chunk, std::memory_order_relaxed);
            if (begin >= count) return;
            body(begin, std::min(count - begin, chunk) + begin, lane);
        }
    }
};

void RunInline(const ParallelJob& job, Body body) {
    for (std::size_t begin = 0; begin < job.count; begin += std::min(job.count - begin, job.chunk))
        body(begin, begin + std::min(job.count - begin, job.chunk), 0);
}

class WorkerPool {
  public:
    // Null when the pool could not be made. Never destroyed: a job started while the program
    // exits still finds its workers, and the workers, asleep, end with the process.
    static WorkerPool* Instance() {
        static WorkerPool* const pool = new (std::nothrow) WorkerPool;
        return pool;
    }

    std::size_t Workers() const { return threads_.size(); }

    void Run(Job& job) {
        const std::size_t wanted = job.lanes - 1;
        bool all;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job.link = open_;
            open_ = &job;
            all = wanted >= idle_;
        }
        // Outside the lock, so the woken workers do not at once wait for it. One wake-up
        // call for all when every idle worker is wanted: each call is a system call, and on
        // some systems those cost more than a part of the work.
        if (all) {
            wake_.notify_all();
        } else {
            for (std::size_t i = 0; i < wanted; ++i) wake_.notify_one();
        }
        tInsideJob = true;
        job.Work(0);
        tInsideJob = false;
        std::unique_lock<std::mutex> lock(mutex_);
        for (Job** p = &open_; *p != nullptr; p = &(*p)->link) {
            if (*p == &job) {
                *p = job.link;
                break;
            }
        }
        job.closed = true;
        // Every chunk is handed out; those still running belong to workers inside the job.
        left_.wait(lock, [&] { return job.inside == 0; });
    }

  private:
    WorkerPool() {
        const std::size_t wanted = MachineLanes() - 1;
        try {
            threads_.reserve(wanted);
            for (std::size_t i = 0; i < wanted; ++i) threads_.emplace_back([this] { Loop(); });
        } catch (...) {
            // A system that refuses more threads leaves fewer workers; the calling thread
            // always takes part, so the work still gets done.
        }
    }

    Job* Joinable() const {
        for (Job* j = open_; j != nullptr; j = j->link)
            if (j->Joinable()) return j;
        return nullptr;
    }

    void Loop() {
        // Named as the pool's, whichever thread happened to start it (a thread's name is
        // inherited), so that a look at the process's threads tells them apart.
        pthread_setname_np(pthread_self(), "nivora-pool");
        tInsideJob = true;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            Job* job = nullptr;
            ++idle_;
            wake_.wait(lock, [&] { return (job = Joinable()) != nullptr; });
            --idle_;
            const std::size_t lane = job->joined++;
            ++job->inside;
            lock.unlock();
            job->Work(lane);
            lock.lock();
            if (--job->inside == 0 && job->closed) left_.notify_all();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable left_;
    Job* open_ = nullptr;   // jobs open for workers to join, newest first
    std::size_t idle_ = 0;  // workers waiting for a job
};

}  // namespace

std::size_t AffinityCores() noexcept {
    // Grown until the set holds every CPU the kernel knows of (EINVAL: too small).
    for (std::size_t cpus = 1024; cpus <= (std::size_t{1} << 20); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (set == nullptr) break;
        const std::size_t bytes = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(bytes, set);
        const int got = sched_getaffinity(0, bytes, set);
        const int count = got == 0 ? CPU_COUNT_S(bytes, set) : 0;
        const int error = got == 0 ? 0 : errno;
        CPU_FREE(set);
        if (got == 0 && count > 0) return static_cast<std::size_t>(count);
        if (error != EINVAL) break;
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t ParallelLanes(std::size_t maxLanes) noexcept {
    const std::size_t machine = MachineLanes();
    return maxLanes == 0 ? machine : std::min(maxLanes, machine);
}

std::size_t ParallelLanesHere(std::size_t maxLanes) noexcept {
    return tInsideJob ? 1 : ParallelLanes(maxLanes);
}

std::size_t ParallelChunk(std::size_t count, std::size_t lanes, std::size_t chunksPerLane,
                          std::int64_t costPerIndex, std::int64_t minChunkCost) noexcept {
    if (count == 0) return 1;
    std::size_t parts = std::max<std::size_t>(lanes, 1) * std::max<std::size_t>(chunksPerLane, 1);
    if (costPerIndex > 0 && minChunkCost > 0) {
        // In floating point: a count of rows times their cost may not fit 64 bits.
        const double total = static_cast<double>(costPerIndex) * static_cast<double>(count);
        const double affordable = total / static_cast<double>(minChunkCost);
        if (affordable < 2) return count;
        if (affordable < static_cast<double>(parts)) parts = static_cast<std::size_t>(affordable);
    }
    parts = std::min(parts, count);
    return count / parts + (count % parts != 0 ? 1 : 0);
}

void ParallelFor(const ParallelJob& job, Body body) noexcept {
    if (job.count == 0) return;
    ParallelJob j = job;
    j.chunk = std::max<std::size_t>(j.chunk, 1);
    const std::size_t chunks = j.count / j.chunk + (j.count % j.chunk != 0 ? 1 : 0);
    std::size_t lanes = std::min(ParallelLanes(j.maxLanes), chunks);
    WorkerPool* pool = lanes > 1 && !tInsideJob ? WorkerPool::Instance() : nullptr;
    if (pool != nullptr) lanes = std::min(lanes, pool->Workers() + 1);
    // Handing out stops once `next` passes `count`, but every thread adds a chunk once more
    // before it sees that: the sum must not wrap.
    const bool fits = (std::numeric_limits<std::size_t>::max() - j.count) / (lanes + 1) >= j.chunk;
    if (pool == nullptr || lanes <= 1 || !fits) {
        RunInline(j, body);
        return;
    }
    Job running(j, lanes, body);
    pool->Run(running);
}

void ParallelForEach(std::size_t count, std::size_t maxLanes,
                     FunctionRef<void(std::size_t, std::size_t)> body) noexcept {
    ParallelFor({count, 1, maxLanes}, [&](std::size_t begin, std::size_t end, std::size_t lane) {
        for (std::size_t i = begin; i < end; ++i) body(i, lane);
    });
}

}  // namespace nivora::system
