#include "imagefile/checked_alloc.h"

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

namespace {

template <class T>
bool Resized(system::OverwriteVector<T>& v, std::size_t count, bool zeroed) {
    if (count > AllocationLimitBytes() / sizeof(T)) return false;
    try {
        // No huge pages asked for: where the machine's free memory goes back to a host, the
        // first touch of a huge page was measured at up to five times that of small pages,
        // and small pages touched on several threads at once scale with them.
        if (count > v.capacity()) system::OverwriteVector<T>().swap(v);
        if (zeroed) v.assign(count, 0);
        else v.resize(count);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

}  // namespace

bool TryResize(system::OverwriteVector<std::uint16_t>& v, std::size_t count) {
    return Resized(v, count, true);
}

bool TryResizeForOverwrite(system::OverwriteVector<std::uint16_t>& v, std::size_t count) {
    return Resized(v, count, false);
}

bool TryResizeForOverwrite(system::OverwriteVector<std::uint8_t>& v, std::size_t count) {
    return Resized(v, count, false);
}

}  // namespace nivora
