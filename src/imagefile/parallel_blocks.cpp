#include "imagefile/parallel_blocks.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace nivora {

std::size_t ParallelLanes() {
    // Reading and converting frames is bound by memory bandwidth; a few threads saturate it.
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(cores, 1, 4);
}

void ParallelBlocks(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work) {
    const std::size_t lanes = std::min(ParallelLanes(), count);
    std::atomic<std::size_t> next{0};
    const auto run = [&](std::size_t lane) {
        for (std::size_t b = next++; b < count; b = next++) work(b, lane);
    };
    std::vector<std::thread> threads;
    for (std::size_t lane = 1; lane < lanes; ++lane) {
        try {
            threads.emplace_back(run, lane);
        } catch (const std::system_error&) {
            break;  // the lanes we have share the blocks
        }
    }
    run(0);
    for (auto& t : threads) t.join();
}

}  // namespace nivora
