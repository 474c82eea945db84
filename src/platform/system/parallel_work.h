#pragma once
// Splitting one call's work across the machine's cores. A pool of workers is started once
// and kept, since starting threads costs more than a small job's share of the work. The
// call returns only when every part is done, so callers stay single-threaded in behaviour.
//
// A job is the range of indexes [0, count), handed out in chunks of `chunk` consecutive
// indexes to whichever thread asks next: the calling thread and up to maxLanes - 1 workers.
// Each thread taking part gets its own lane number, below ParallelLanes(maxLanes), for
// buffers of its own.
//
// The job runs on the calling thread alone when it is one chunk, when maxLanes is 1, when
// it is started from inside another job's body (the outer job holds the cores already), or
// when the system gave the pool no threads. Several threads may start jobs at once; workers
// share themselves out among them. Bodies must not throw: the calls are noexcept.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace nivora::system {

// A non-owning reference to something callable, valid while that thing lives: a lambda
// written in the call's argument list lives until the call returns. Never allocates.
template <typename Signature>
class FunctionRef;

template <typename R, typename... Args>
class FunctionRef<R(Args...)> {
  public:
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> &&
             std::is_invocable_r_v<R, F&, Args...>) FunctionRef(F&& f)
    noexcept  // NOLINT: implicit on purpose, like std::function
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          call_([](void* o, Args... a) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(a)...);
          }) {}

    R operator()(Args... a) const { return call_(object_, std::forward<Args>(a)...); }

  private:
    void* object_;
    R (*call_)(void*, Args...);
};

// Lanes for jobs bound by memory bandwidth rather than by arithmetic (reading, converting
// and writing whole frames): a few threads saturate it, more only compete for it.
inline constexpr std::size_t kMemoryBoundLanes = 4;

// The cores this process may run on, from the calling thread's CPU affinity (taskset, a
// container's CPU set), not the machine's core count; at least 1. Read anew on every call;
// the pool sizes itself by the first answer.
std::size_t AffinityCores() noexcept;

// An upper bound on the threads a job with this limit uses, the caller's included: lane
// numbers handed to its body are below it. 0 means no limit beyond the pool's. At least 1.
// Does not start the pool.
std::size_t ParallelLanes(std::size_t maxLanes = 0) noexcept;

// The same bound for a job started from the calling thread as it is now: 1 inside a job's
// body, where a job runs inline. Per-lane buffers sized by it stay small when whole jobs run
// side by side, one on each core.
std::size_t ParallelLanesHere(std::size_t maxLanes = 0) noexcept;

// A chunk size that gives each of `lanes` lanes about chunksPerLane chunks of [0, count),
// so a thread the system starts late still finds work, yet no chunk smaller than
// minChunkCost / costPerIndex indexes (when both are above 0): where the whole job costs
// less than two such chunks, the answer is `count` and the job runs on the calling thread.
std::size_t ParallelChunk(std::size_t count, std::size_t lanes, std::size_t chunksPerLane,
                          std::int64_t costPerIndex = 0, std::int64_t minChunkCost = 0) noexcept;

struct ParallelJob {
    std::size_t count = 0;     // indexes [0, count)
    std::size_t chunk = 1;     // indexes handed out at a time; 0 counts as 1
    std::size_t maxLanes = 0;  // threads taking part, the caller's included; 0: the pool's all
};

// body(begin, end, lane) for consecutive chunks [begin, end) that together cover the job's
// range once; end - begin is at most job.chunk.
void ParallelFor(
    const ParallelJob& job,
    FunctionRef<void(std::size_t begin, std::size_t end, std::size_t lane)> body) noexcept;

// body(index, lane) for every index of [0, count), one index handed out at a time.
void ParallelForEach(std::size_t count, std::size_t maxLanes,
                     FunctionRef<void(std::size_t index, std::size_t lane)> body) noexcept;

}  // namespace nivora::system
