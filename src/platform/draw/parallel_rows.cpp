#include "platform/draw/parallel_rows.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace nivora {

namespace {
// Below this much work per part a thread does not pay for its start.
constexpr std::int64_t kMinCostPerPart = 200'000;
constexpr unsigned kMaxParts = 16;
}  // namespace

void ParallelRows(std::int32_t count, std::int64_t costPerRow,
                  const std::function<void(std::int32_t, std::int32_t)>& body) {
    if (count <= 0) return;
    const std::int64_t total = std::max<std::int64_t>(costPerRow, 1) * count;
    const unsigned cores = std::max(1u, std::min(std::thread::hardware_concurrency(), kMaxParts));
    std::int64_t parts = std::min<std::int64_t>({cores, count, total / kMinCostPerPart});
    if (parts <= 1) {
        body(0, count);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(parts - 1));
    auto bound = [&](std::int64_t i) { return static_cast<std::int32_t>(count * i / parts); };
    for (std::int64_t i = 1; i < parts; ++i) {
        // Thread creation can fail on a starved system; the remaining rows then run here.
        std::thread worker;
        bool started = false;
        try {
            worker = std::thread(body, bound(i), bound(i + 1));
            started = true;
        } catch (...) {
        }
        if (started) {
            threads.push_back(std::move(worker));
        } else {
            body(bound(i), bound(i + 1));
        }
    }
    body(0, bound(1));
    for (auto& t : threads) t.join();
}

}  // namespace nivora
