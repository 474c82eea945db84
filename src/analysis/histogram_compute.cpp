#include "analysis/histogram_compute.h"

#include <algorithm>
#include <cstring>

#include "analysis/level_depth.h"
#include "platform/system/parallel_work.h"

namespace nivora {

namespace {

// Below this many samples a second thread costs more than it saves.
constexpr std::size_t kSamplesPerThread = 1u << 20;
constexpr std::size_t kMaxThreads = 32;
// Rows are handed out in this many chunks per worker, so a worker that the system holds back
// leaves its rows to the others instead of making everyone wait for it.
constexpr std::size_t kChunksPerWorker = 8;

void CountRowsMono(const std::uint16_t* pixels, std::uint32_t width, std::int32_t left,
                   std::int32_t right, std::int32_t y0, std::int32_t y1, std::uint32_t* t) {
    const std::size_t n = static_cast<std::size_t>(right - left + 1);
    for (std::int32_t y = y0; y < y1; ++y) {
        const std::uint16_t* p = pixels + static_cast<std::size_t>(y) * width + left;
        std::size_t x = 0;
        for (; x + 4 <= n; x += 4) {
            ++t[p[x]];
            ++t[p[x + 1]];
            ++t[p[x + 2]];
            ++t[p[x + 3]];
        }
        for (; x < n; ++x) ++t[p[x]];
    }
}

void CountRowsColour(const std::uint16_t* pixels, std::uint32_t width, std::int32_t left,
                     std::int32_t right, std::int32_t y0, std::int32_t y1,
                     std::uint32_t* const* t) {
    std::uint32_t* b = t[0];
    std::uint32_t* g = t[1];
    std::uint32_t* r = t[2];
    const std::size_t n = static_cast<std::size_t>(right - left + 1);
    for (std::int32_t y = y0; y < y1; ++y) {
        const std::uint16_t* p = pixels + (static_cast<std::size_t>(y) * width + left) * 3;
        std::size_t x = 0;
        // Two pixels per turn: six loads issued before the six increments that use them.
        for (; x + 2 <= n; x += 2, p += 6) {
            const std::uint32_t b0 = p[0], g0 = p[1], r0 = p[2];
            const std::uint32_t b1 = p[3], g1 = p[4], r1 = p[5];
            ++b[b0];
            ++g[g0];
            ++r[r0];
            ++b[b1];
            ++g[g1];
            ++r[r1];
        }
        for (; x < n; ++x, p += 3) {
            ++b[p[0]];
            ++g[p[1]];
            ++r[p[2]];
        }
    }
}

void CountRows(const std::uint16_t* pixels, std::uint32_t width, std::uint32_t planes,
               const SourceRect& rect, std::int32_t y0, std::int32_t y1,
               std::uint32_t* const* tables) {
    if (planes == 1) CountRowsMono(pixels, width, rect.left, rect.right, y0, y1, tables[0]);
    else CountRowsColour(pixels, width, rect.left, rect.right, y0, y1, tables);
}

}  // namespace

HistogramArrays MakeHistogramArrays() {
    HistogramArrays a;
    for (auto& v : a) v.assign(kLevelCount, 0);
    return a;
}

SourceRect TickSourceRect(const HistogramTickInputs& in) {
    SourceRect r;
    if (in.width == 0 || in.height == 0) return r;
    if (in.regionOn) {
        r.left = std::max<std::int32_t>(in.left, 0);
        r.top = std::max<std::int32_t>(in.top, 0);
        r.right = std::min<std::int32_t>(in.right, in.width - 1);
        r.bottom = std::min<std::int32_t>(in.bottom, in.height - 1);
        if (r.Empty()) r = SourceRect{};
    } else {
        r = SourceRect{0, 0, in.width - 1, in.height - 1};
    }
    return r;
}

void CountSamples(const std::uint16_t* pixels, std::uint32_t width, std::uint32_t planes,
                  const SourceRect& rect, std::uint32_t* const* tables,
                  std::vector<std::uint32_t>* scratchIn, CountMoments* moments) {
    if (moments)
        for (std::uint32_t p = 0; p < planes; ++p) moments[p] = CountMoments{};
    if (rect.Empty()) {
        for (std::uint32_t p = 0; p < planes; ++p)
            std::memset(tables[p], 0, kLevelCount * sizeof(std::uint32_t));
        return;
    }
    const std::int32_t rows = rect.bottom - rect.top + 1;
    const std::size_t samples =
        static_cast<std::size_t>(rect.right - rect.left + 1) * rows * planes;
    const std::size_t lanes = std::min<std::size_t>(
        system::ParallelLanes(std::min<std::size_t>(kMaxThreads, samples / kSamplesPerThread + 1)),
        static_cast<std::size_t>(rows));
    if (lanes <= 1) {
        for (std::uint32_t p = 0; p < planes; ++p)
            std::memset(tables[p], 0, kLevelCount * sizeof(std::uint32_t));
        CountRows(pixels, width, planes, rect, rect.top, rect.bottom + 1, tables);
        if (moments)
            for (std::uint32_t p = 0; p < planes; ++p)
                moments[p].AddCounts(tables[p], 0, kLevelCount);
        return;
    }
    // Each lane counts into tables of its own, rows being handed out in chunks; a lane clears
    // its tables only once it has a chunk, so a thread the system starts late finds the rows
    // gone and costs nothing. Then the tables of the lanes that counted are summed by ranges
    // of levels, each range's moments taken while it is still in cache.
    std::vector<std::uint32_t> local;
    std::vector<std::uint32_t>& scratch = scratchIn ? *scratchIn : local;
    const std::size_t need = lanes * planes * kLevelCount;
    if (scratch.size() < need) scratch.resize(need);
    auto table = [&](std::size_t lane, std::uint32_t p) {
        return scratch.data() + (lane * planes + p) * kLevelCount;
    };
    constexpr std::uint32_t kRangeCount = 64;
    constexpr std::uint32_t kRangeLevels = kLevelCount / kRangeCount;
    // Written by each lane before its first count; read once every row is counted.
    std::vector<char> counted(lanes, 0);
    std::vector<std::array<CountMoments, 3>> partial(moments ? kRangeCount : 0);

    const std::size_t chunk =
        std::max<std::size_t>(1, static_cast<std::size_t>(rows) / (lanes * kChunksPerWorker));
    system::ParallelFor(
        {static_cast<std::size_t>(rows), chunk, lanes},
        [&](std::size_t begin, std::size_t end, std::size_t lane) {
            std::uint32_t* mine[3] = {table(lane, 0), planes > 1 ? table(lane, 1) : nullptr,
                                      planes > 2 ? table(lane, 2) : nullptr};
            if (!counted[lane]) {
                for (std::uint32_t p = 0; p < planes; ++p)
                    std::memset(mine[p], 0, kLevelCount * sizeof(std::uint32_t));
                counted[lane] = 1;
            }
            CountRows(pixels, width, planes, rect, rect.top + static_cast<std::int32_t>(begin),
                      rect.top + static_cast<std::int32_t>(end), mine);
        });
    system::ParallelForEach(kRangeCount, lanes, [&](std::size_t r, std::size_t) {
        const std::uint32_t v0 = static_cast<std::uint32_t>(r) * kRangeLevels,
                            v1 = v0 + kRangeLevels;
        for (std::uint32_t p = 0; p < planes; ++p) {
            std::uint32_t* out = tables[p];
            std::memset(out + v0, 0, kRangeLevels * sizeof(std::uint32_t));
            for (std::size_t src = 0; src < lanes; ++src) {
                if (!counted[src]) continue;
                const std::uint32_t* in = table(src, p);
                for (std::uint32_t v = v0; v < v1; ++v) out[v] += in[v];
            }
            if (moments) partial[r][p].AddCounts(out, v0, v1);
        }
    });
    if (moments)
        for (std::uint32_t r = 0; r < kRangeCount; ++r)
            for (std::uint32_t p = 0; p < planes; ++p) moments[p].Add(partial[r][p]);
}

HistogramComputer::HistogramComputer() {
    for (auto& c : counts_) c.assign(kLevelCount, 0);
}

void HistogramComputer::Invalidate() {
    valid_ = false;
    writtenTo_ = nullptr;
}

void HistogramComputer::Recompute(const Key& key) {
    const std::uint32_t planes = key.isColour ? 3 : 1;
    std::uint32_t* tables[3] = {counts_[0].data(), counts_[1].data(), counts_[2].data()};
    CountMoments moments[3];
    CountSamples(key.data, key.width, planes, key.rect, tables, &scratch_, moments);
    CountMoments all;
    for (std::uint32_t p = 0; p < planes; ++p) {
        stats_[p] = moments[p].Stats();
        all.Add(moments[p]);
    }
    // The three planes together: their moments add, so no table of all samples is needed.
    if (key.isColour) stats_[3] = all.Stats();
    key_ = key;
    valid_ = true;
    ++generation_;
    ++passes_;
}

void HistogramComputer::Update(const HistogramTickInputs& in, HistogramArrays& histograms,
                               ImageRecord& record, std::uint8_t& histogramPending) {
    Key key;
    key.data = in.pixels ? in.pixels->data() : nullptr;
    key.size = in.pixels ? in.pixels->size() : 0;
    key.width = in.width;
    key.height = in.height;
    key.isColour = in.isColour;
    key.rect = TickSourceRect(in);
    const std::uint32_t planes = in.isColour ? 3 : 1;
    // A buffer too small for its image size is never read.
    if (key.size < static_cast<std::size_t>(in.width) * in.height * planes) key.rect = SourceRect{};
    if (!valid_ || !(key == key_)) Recompute(key);

    if (in.histogramOpen) {
        histogramPending = 1;
        const std::uint32_t bins = BinCountForBits(in.bits);
        if (writtenTo_ != &histograms || writtenGeneration_ != generation_ ||
            writtenBins_ != bins) {
            for (std::uint32_t p = 0; p < planes; ++p) {
                if (histograms[p].size() < kLevelCount) histograms[p].resize(kLevelCount, 0);
                std::memcpy(histograms[p].data(), counts_[p].data(), bins * sizeof(std::uint32_t));
            }
            writtenTo_ = &histograms;
            writtenGeneration_ = generation_;
            writtenBins_ = bins;
        }
        histogramPending = 0;
    }

    if (key.rect.Empty()) return;  // nothing measured: the fields keep what they held
    const std::uint32_t indexes = in.isColour ? 4 : 1;
    for (std::uint32_t i = 0; i < indexes; ++i) {
        record.statMin[i] = stats_[i].minimum;
        record.statMax[i] = stats_[i].maximum;
        record.statMean[i] = stats_[i].mean;
        record.statStd[i] = stats_[i].stdDev;
    }
}

}  // namespace nivora
