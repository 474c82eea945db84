#pragma once
// Splits a range of rows across the machine's cores inside one call. The call returns only
// when every part is done, so callers stay single-threaded in behaviour.

#include <cstdint>
#include <functional>

namespace nivora {

// Runs body(begin, end) over consecutive parts of [0, count). `costPerRow` is a rough
// number of operations per row: small jobs run on the calling thread alone, since starting
// threads would cost more than it saves.
void ParallelRows(std::int32_t count, std::int64_t costPerRow,
                  const std::function<void(std::int32_t, std::int32_t)>& body);

}  // namespace nivora
