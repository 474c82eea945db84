#include "analysis/histogram_lane_counts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/system/parallel_work.h"

namespace nivora {
namespace {

constexpr std::uint32_t kAllLevels = 65536;
// Levels and interleaved copies of each table width, as measured: copies let a run of equal
// values go to different entries instead of each increment waiting for the one before, but
// on the wide table they cost more in cache misses on noisy data than they save on runs.
// The copies of one level sit side by side (entry v * copies + c): copies a table apart lie
// a multiple of 4 KB apart, and the processor then takes each for the other.
constexpr std::array<std::uint32_t, 3> kLevels = {256, 4096, kAllLevels};
constexpr std::array<std::uint32_t, 3> kCopies = {4, 2, 1};

constexpr std::size_t EntriesOf(std::size_t w) { return std::size_t{kLevels[w]} * kCopies[w]; }
constexpr std::size_t kEntriesPerPlane = EntriesOf(0) + EntriesOf(1) + EntriesOf(2);
constexpr std::array<std::size_t, 3> kOffsetPerPlane = {0, EntriesOf(0),
                                                        EntriesOf(0) + EntriesOf(1)};

// Ranges of levels the merge hands out, each summed and measured while it is in cache.
constexpr std::uint32_t kRangeLevels = 1024;
constexpr std::uint32_t kRangeCount = kAllLevels / kRangeLevels;

// Four consecutive samples from one 64-bit load: fewer loads than samples leaves the
// load ports to the table increments.
inline std::uint64_t Load4(const std::uint16_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big)
        v = ((v & 0xFFFF) << 48) | ((v >> 16 & 0xFFFF) << 32) | ((v >> 32 & 0xFFFF) << 16) |
            (v >> 48);
    return v;
}

std::uint32_t WidestValue(const std::uint16_t* p, std::size_t n) {
    std::uint64_t acc = 0;
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        std::uint64_t a[4];
        std::memcpy(a, p + i, sizeof a);
        acc |= a[0] | a[1] | a[2] | a[3];
    }
    std::uint32_t rest = 0;
    for (; i < n; ++i) rest |= p[i];
    return static_cast<std::uint32_t>((acc | acc >> 16 | acc >> 32 | acc >> 48) & 0xFFFF) | rest;
}

// Sample i of the row goes to copy i % C of its level.
template <std::uint32_t C>
void CountMono(const std::uint16_t* p, std::size_t n, std::uint32_t* t) {
    static_assert(8 % C == 0);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t a = Load4(p + i), b = Load4(p + i + 4);
        ++t[(a & 0xFFFF) * C + 0 % C];
        ++t[(a >> 16 & 0xFFFF) * C + 1 % C];
        ++t[(a >> 32 & 0xFFFF) * C + 2 % C];
        ++t[(a >> 48) * C + 3 % C];
        ++t[(b & 0xFFFF) * C + 4 % C];
        ++t[(b >> 16 & 0xFFFF) * C + 5 % C];
        ++t[(b >> 32 & 0xFFFF) * C + 6 % C];
        ++t[(b >> 48) * C + 7 % C];
    }
    for (; i < n; ++i) ++t[p[i] * C];
}

// Plane q of pixel i goes to copy i % C of its level in table q. One plane at a time: the
// three tables of 16-bit data together would not fit the second-level cache, one of them
// does, and the row is read from the cache again for the next plane.
template <std::uint32_t L, std::uint32_t C>
void CountColour(const std::uint16_t* row, std::size_t pixels, std::uint32_t* tables) {
    static_assert(4 % C == 0);
    for (std::uint32_t q = 0; q < 3; ++q) {
        std::uint32_t* t = tables + q * C * L;
        const std::uint16_t* p = row + q;
        std::size_t i = 0;
        for (; i + 4 <= pixels; i += 4, p += 12) {
            ++t[p[0] * C + 0 % C];
            ++t[p[3] * C + 1 % C];
            ++t[p[6] * C + 2 % C];
            ++t[p[9] * C + 3 % C];
        }
        for (; i < pixels; ++i, p += 3) ++t[*p * C];
    }
}

}  // namespace

LaneCounts::LaneCounts(std::uint32_t planes, std::size_t lanes, std::vector<std::uint32_t>& storage)
    : planes_(planes),
      lanes_(std::max<std::size_t>(lanes, 1)),
      storage_(storage),
      used_(lanes_ * kWidths, 0) {
    const std::size_t need = lanes_ * planes_ * kEntriesPerPlane;
    if (storage_.size() < need) storage_.resize(need);
}

std::uint32_t* LaneCounts::Tables(std::size_t lane, Width w) {
    return storage_.data() + planes_ * (lane * kEntriesPerPlane + kOffsetPerPlane[w]);
}

const std::uint32_t* LaneCounts::Tables(std::size_t lane, Width w) const {
    return storage_.data() + planes_ * (lane * kEntriesPerPlane + kOffsetPerPlane[w]);
}

void LaneCounts::Count(std::size_t lane, Width w, const std::uint16_t* row, std::uint32_t width) {
    std::uint8_t& used = used_[lane * kWidths + w];
    std::uint32_t* t = Tables(lane, w);
    // Cleared only once the lane has rows of this width: a thread the system started late,
    // or data that never needs the wide table, costs nothing.
    if (!used) {
        std::memset(t, 0, planes_ * EntriesOf(w) * sizeof(std::uint32_t));
        used = 1;
    }
    if (planes_ == 1) {
        switch (w) {
            case kBits8: CountMono<kCopies[0]>(row, width, t); break;
            case kBits12: CountMono<kCopies[1]>(row, width, t); break;
            default: CountMono<kCopies[2]>(row, width, t); break;
        }
    } else {
        switch (w) {
            case kBits8: CountColour<kLevels[0], kCopies[0]>(row, width, t); break;
            case kBits12: CountColour<kLevels[1], kCopies[1]>(row, width, t); break;
            default: CountColour<kLevels[2], kCopies[2]>(row, width, t); break;
        }
    }
}

void LaneCounts::CountRows(std::size_t lane, const std::uint16_t* first, std::size_t stride,
                           std::uint32_t rows, std::uint32_t width) {
    const std::size_t samples = std::size_t{width} * planes_;
    for (std::uint32_t r = 0; r < rows; ++r) {
        const std::uint16_t* row = first + r * stride;
        const std::uint32_t widest = WidestValue(row, samples);
        Count(lane,
              widest < kLevels[0]   ? kBits8
              : widest < kLevels[1] ? kBits12
                                    : kBits16,
              row, width);
    }
}

void LaneCounts::Merge(std::uint32_t* const* tables, CountMoments* moments) const {
    std::array<std::array<CountMoments, 3>, kRangeCount> partial{};
    system::ParallelForEach(kRangeCount, lanes_, [&](std::size_t range, std::size_t) {
        const std::uint32_t v0 = static_cast<std::uint32_t>(range) * kRangeLevels;
        for (std::uint32_t p = 0; p < planes_; ++p) {
            std::uint32_t* out = tables[p] + v0;
            std::memset(out, 0, kRangeLevels * sizeof(std::uint32_t));
            for (std::size_t lane = 0; lane < lanes_; ++lane) {
                for (std::uint32_t w = 0; w < kWidths; ++w) {
                    if (!used_[lane * kWidths + w] || v0 >= kLevels[w]) continue;
                    const std::uint32_t n = std::min(kRangeLevels, kLevels[w] - v0);
                    const std::uint32_t copies = kCopies[w];
                    const std::uint32_t* t = Tables(lane, static_cast<Width>(w)) +
                                             std::size_t{p} * EntriesOf(w) +
                                             std::size_t{v0} * copies;
                    for (std::uint32_t v = 0; v < n; ++v)
                        for (std::uint32_t c = 0; c < copies; ++c) out[v] += t[v * copies + c];
                }
            }
            if (moments) partial[range][p].AddCounts(tables[p], v0, v0 + kRangeLevels);
        }
    });
    if (!moments) return;
    for (std::uint32_t p = 0; p < planes_; ++p) {
        moments[p] = CountMoments{};
        for (const auto& r : partial) moments[p].Add(r[p]);
    }
}

}  // namespace nivora
