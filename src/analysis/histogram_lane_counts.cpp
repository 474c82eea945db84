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

// Samples counted between two checks of the width: a block that was too wide for its table is
// counted twice more (out of it, into the wider one) while it is still in the first-level
// cache.
constexpr std::size_t kBlockSamples = 2048;
constexpr std::size_t kBlockPixels = kBlockSamples / 2;

constexpr std::uint32_t WidthFor(std::uint32_t widest) {
    return widest < kLevels[0] ? 0 : widest < kLevels[1] ? 1 : 2;
}

// Adds (Step 1) or takes back (Step -1) sample i of p[0, n) to copy i % C of level
// v & (L - 1); returns the OR of the samples, which tells whether L held them all.
template <std::uint32_t L, std::uint32_t C, int Step>
std::uint32_t CountMono(const std::uint16_t* p, std::size_t n, std::uint32_t* t) {
    static_assert(8 % C == 0);
    constexpr std::uint64_t m = L - 1;
    constexpr auto step = static_cast<std::uint32_t>(Step);
    std::uint64_t acc = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t a = Load4(p + i), b = Load4(p + i + 4);
        acc |= a | b;
        t[(a & m) * C + 0 % C] += step;
        t[(a >> 16 & m) * C + 1 % C] += step;
        t[(a >> 32 & m) * C + 2 % C] += step;
        t[(a >> 48 & m) * C + 3 % C] += step;
        t[(b & m) * C + 4 % C] += step;
        t[(b >> 16 & m) * C + 5 % C] += step;
        t[(b >> 32 & m) * C + 6 % C] += step;
        t[(b >> 48 & m) * C + 7 % C] += step;
    }
    std::uint32_t rest = 0;
    for (; i < n; ++i) {
        rest |= p[i];
        t[(p[i] & m) * C] += step;
    }
    return static_cast<std::uint32_t>((acc | acc >> 16 | acc >> 32 | acc >> 48) & 0xFFFF) | rest;
}

template <int Step>
std::uint32_t CountOn(std::uint32_t w, const std::uint16_t* p, std::size_t n, std::uint32_t* t) {
    switch (w) {
        case 0: return CountMono<kLevels[0], kCopies[0], Step>(p, n, t);
        case 1: return CountMono<kLevels[1], kCopies[1], Step>(p, n, t);
        default: return CountMono<kLevels[2], kCopies[2], Step>(p, n, t);
    }
}

// As CountMono for the pixels of an interleaved B, G, R row, plane q into the table at
// t + q * C * L: three loads for four pixels, the three tables at once.
template <std::uint32_t L, std::uint32_t C, int Step>
std::uint32_t CountColour(const std::uint16_t* p, std::size_t pixels, std::uint32_t* t) {
    static_assert(4 % C == 0);
    constexpr std::uint64_t m = L - 1;
    constexpr auto step = static_cast<std::uint32_t>(Step);
    std::uint32_t* tb = t;
    std::uint32_t* tg = t + C * L;
    std::uint32_t* tr = t + 2 * C * L;
    std::uint64_t acc = 0;
    std::size_t i = 0;
    for (; i + 4 <= pixels; i += 4, p += 12) {
        const std::uint64_t a = Load4(p), b = Load4(p + 4), c = Load4(p + 8);
        acc |= a | b | c;
        tb[(a & m) * C + 0 % C] += step;
        tg[(a >> 16 & m) * C + 0 % C] += step;
        tr[(a >> 32 & m) * C + 0 % C] += step;
        tb[(a >> 48 & m) * C + 1 % C] += step;
        tg[(b & m) * C + 1 % C] += step;
        tr[(b >> 16 & m) * C + 1 % C] += step;
        tb[(b >> 32 & m) * C + 2 % C] += step;
        tg[(b >> 48 & m) * C + 2 % C] += step;
        tr[(c & m) * C + 2 % C] += step;
        tb[(c >> 16 & m) * C + 3 % C] += step;
        tg[(c >> 32 & m) * C + 3 % C] += step;
        tr[(c >> 48 & m) * C + 3 % C] += step;
    }
    std::uint32_t rest = 0;
    for (; i < pixels; ++i, p += 3) {
        rest |= p[0] | p[1] | p[2];
        tb[(p[0] & m) * C] += step;
        tg[(p[1] & m) * C] += step;
        tr[(p[2] & m) * C] += step;
    }
    return static_cast<std::uint32_t>((acc | acc >> 16 | acc >> 32 | acc >> 48) & 0xFFFF) | rest;
}

template <int Step>
std::uint32_t CountColourOn(std::uint32_t w, const std::uint16_t* p, std::size_t n,
                            std::uint32_t* t) {
    switch (w) {
        case 0: return CountColour<kLevels[0], kCopies[0], Step>(p, n, t);
        case 1: return CountColour<kLevels[1], kCopies[1], Step>(p, n, t);
        default: return CountColour<kLevels[2], kCopies[2], Step>(p, n, t);
    }
}

std::uint32_t OrOf(const std::uint16_t* p, std::size_t n) {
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

// The wide tables of the three planes together would crowd the second-level cache: one plane
// at a time, the row brought into the cache by its OR first and read from there by each
// plane's pass. Returns the OR.
std::uint32_t CountColourWide(const std::uint16_t* row, std::size_t pixels, std::uint32_t* tables) {
    const std::uint32_t widest = OrOf(row, 3 * pixels);
    for (std::uint32_t q = 0; q < 3; ++q) {
        std::uint32_t* t = tables + q * kAllLevels;
        const std::uint16_t* p = row + q;
        std::size_t i = 0;
        for (; i + 4 <= pixels; i += 4, p += 12) {
            ++t[p[0]];
            ++t[p[3]];
            ++t[p[6]];
            ++t[p[9]];
        }
        for (; i < pixels; ++i, p += 3) ++t[*p];
    }
    return widest;
}

}  // namespace

LaneCounts::LaneCounts(std::uint32_t planes, std::size_t lanes, std::vector<std::uint32_t>& storage)
    : planes_(planes), lanes_(std::max<std::size_t>(lanes, 1)), storage_(storage), lane_(lanes_) {
    const std::size_t need = lanes_ * planes_ * kEntriesPerPlane;
    if (storage_.size() < need) storage_.resize(need);
}

std::uint32_t* LaneCounts::Tables(std::size_t lane, Width w) {
    return storage_.data() + planes_ * (lane * kEntriesPerPlane + kOffsetPerPlane[w]);
}

const std::uint32_t* LaneCounts::Tables(std::size_t lane, Width w) const {
    return storage_.data() + planes_ * (lane * kEntriesPerPlane + kOffsetPerPlane[w]);
}

std::uint32_t* LaneCounts::CountingTables(std::size_t lane, std::uint32_t w) {
    std::uint8_t& used = lane_[lane].used[w];
    std::uint32_t* t = Tables(lane, static_cast<Width>(w));
    // Cleared only once the lane has rows of this width: a thread the system started late,
    // or data that never needs the wide table, costs nothing.
    if (!used) {
        std::memset(t, 0, planes_ * EntriesOf(w) * sizeof(std::uint32_t));
        used = 1;
    }
    return t;
}

void LaneCounts::CountMonoRow(std::size_t lane, const std::uint16_t* p, std::size_t n) {
    Width& next = lane_[lane].next;
    std::uint32_t w = next;
    std::uint32_t* t = CountingTables(lane, w);
    std::uint32_t widest = 0;
    if (w == kBits16) {
        widest = OrOf(p, n);
        CountMono<kLevels[2], kCopies[2], 1>(p, n, t);
    } else {
        for (std::size_t at = 0; at < n; at += kBlockSamples) {
            const std::size_t count = std::min(kBlockSamples, n - at);
            const std::uint32_t got = CountOn<1>(w, p + at, count, t);
            widest |= got;
            if (got < kLevels[w]) continue;
            CountOn<-1>(w, p + at, count, t);
            w = WidthFor(got);
            t = CountingTables(lane, w);
            CountOn<1>(w, p + at, count, t);
        }
    }
    // The next row starts on the tables this whole row would have fitted: narrower again
    // after a row with a stray high sample.
    next = static_cast<Width>(WidthFor(widest));
}

void LaneCounts::CountColourRow(std::size_t lane, const std::uint16_t* row, std::size_t pixels) {
    Width& next = lane_[lane].next;
    std::uint32_t w = next;
    std::uint32_t widest = 0;
    std::size_t at = 0;
    if (w < kBits16) {
        std::uint32_t* t = CountingTables(lane, w);
        for (; at < pixels; at += kBlockPixels) {
            const std::size_t count = std::min(kBlockPixels, pixels - at);
            const std::uint16_t* p = row + 3 * at;
            const std::uint32_t got = CountColourOn<1>(w, p, count, t);
            widest |= got;
            if (got < kLevels[w]) continue;
            CountColourOn<-1>(w, p, count, t);
            w = WidthFor(got);
            if (w == kBits16) break;  // the rest of the row, this block included, below
            t = CountingTables(lane, w);
            CountColourOn<1>(w, p, count, t);
        }
    }
    if (at < pixels)
        widest |= CountColourWide(row + 3 * at, pixels - at, CountingTables(lane, kBits16));
    next = static_cast<Width>(WidthFor(widest));
}

void LaneCounts::CountRows(std::size_t lane, const std::uint16_t* first, std::size_t stride,
                           std::uint32_t rows, std::uint32_t width) {
    for (std::uint32_t r = 0; r < rows; ++r) {
        if (planes_ == 1) CountMonoRow(lane, first + r * stride, width);
        else CountColourRow(lane, first + r * stride, width);
    }
}

void LaneCounts::Merge(std::uint32_t* const* tables, CountMoments* moments) const {
    std::array<std::array<CountMoments, 3>, kRangeCount> partial{};
    // Levels above the widest table any lane used hold no sample: cleared, not summed.
    std::uint32_t top = 0;
    for (const Lane& lane : lane_)
        for (std::uint32_t w = 0; w < kWidths; ++w)
            if (lane.used[w]) top = std::max(top, kLevels[w]);
    system::ParallelForEach(kRangeCount, lanes_, [&](std::size_t range, std::size_t) {
        const std::uint32_t v0 = static_cast<std::uint32_t>(range) * kRangeLevels;
        for (std::uint32_t p = 0; p < planes_; ++p) {
            std::uint32_t* out = tables[p] + v0;
            std::memset(out, 0, kRangeLevels * sizeof(std::uint32_t));
            if (v0 >= top) continue;
            for (std::size_t lane = 0; lane < lanes_; ++lane) {
                for (std::uint32_t w = 0; w < kWidths; ++w) {
                    if (!lane_[lane].used[w] || v0 >= kLevels[w]) continue;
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
