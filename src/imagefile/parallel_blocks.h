#pragma once
// Runs work(block) for every block 0..count-1 on a few threads and returns when all are done.
// Blocks must be independent. Falls back to the calling thread when threads cannot be had.

#include <cstddef>
#include <functional>

namespace nivora {

// work(block, lane): lane 0..Lanes()-1 names the thread, for per-thread buffers.
void ParallelBlocks(std::size_t count, const std::function<void(std::size_t block, std::size_t lane)>& work);
std::size_t ParallelLanes();

}  // namespace nivora
