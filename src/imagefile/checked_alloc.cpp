/*
 * Guards buffer sizes: CheckedProduct computes them without overflow, AllocationLimitBytes caps
 * them, and TryResize applies the cap and turns a refused allocation into false.
 */
#include "imagefile/checked_alloc.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <limits>

namespace nivora {
namespace {

// 0 means no override, so the machine's limit applies.
std::atomic<std::size_t> g_limitOverride{0};

std::size_t MachineLimit() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // 4 GiB when the system does not tell its memory size.
    if (pages <= 0 || pageSize <= 0) return std::size_t{1} << 32;
    const std::uint64_t bytes =
        static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    // Half the memory for one buffer: a frame is held next to its display copy.
    return static_cast<std::size_t>(bytes / 2);
}

}  // namespace

bool CheckedProduct(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::size_t& out) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::size_t>::max();
    // Tests by division before multiplying, since a wrapped product would look small; a zero
    // factor skips the division. On failure out is left untouched.
    if (a != 0 && b > kMax / a) return false;
    const std::uint64_t ab = a * b;
    if (ab != 0 && c > kMax / ab) return false;
    out = static_cast<std::size_t>(ab * c);
    return true;
}

std::size_t AllocationLimitBytes() {
    const std::size_t forced = g_limitOverride.load();
    if (forced != 0) return forced;
    // Computed on the first call without an override, then reused.
    static const std::size_t machine = MachineLimit();
    return machine;
}

void SetAllocationLimitBytesForTesting(std::size_t bytes) { g_limitOverride.store(bytes); }

void AdviseLargeBuffer(void* data, std::size_t bytes) {
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    if (bytes < 4 * kHuge) return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Rounded inwards to whole 2 MiB pages, so memory outside the buffer is not advised: a 10 MiB
    // buffer starting at 3 MiB is advised from 4 to 12 MiB.
    const std::uintptr_t first = (start + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t last = (start + bytes) & ~(kHuge - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

bool TryResize(std::vector<std::uint16_t>& v, std::size_t count) {
    if (count > AllocationLimitBytes() / sizeof(std::uint16_t)) return false;
    try {
        if (count > v.capacity()) {
            // Allocated first and advised before the zeros touch it.
            std::vector<std::uint16_t> fresh;
            fresh.reserve(count);
            AdviseLargeBuffer(fresh.data(), count * sizeof(std::uint16_t));
            v.swap(fresh);
        }
        // The capacity suffices by now, so this only writes zeros; earlier contents are lost.
        v.assign(count, 0);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

}  // namespace nivora
