#include "analysis/histogram_compute.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "analysis/level_depth.h"

namespace nivora {

namespace {

// Below this many samples a second thread costs more than it saves.
constexpr std::size_t kSamplesPerThread = 1u << 20;
constexpr unsigned kMaxThreads = 32;
// Rows are handed out in this many chunks per worker, so a worker that the system holds back
// leaves its rows to the others instead of making everyone wait for it.
constexpr std::int32_t kChunksPerWorker = 8;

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
    if (planes == 1)
        CountRowsMono(pixels, width, rect.left, rect.right, y0, y1, tables[0]);
    else
        CountRowsColour(pixels, width, rect.left, rect.right, y0, y1, tables);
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
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<unsigned>({threads, kMaxThreads, static_cast<unsigned>(rows),
                                  static_cast<unsigned>(samples / kSamplesPerThread + 1)});
    if (threads <= 1) {
        for (std::uint32_t p = 0; p < planes; ++p)
            std::memset(tables[p], 0, kLevelCount * sizeof(std::uint32_t));
        CountRows(pixels, width, planes, rect, rect.top, rect.bottom + 1, tables);
        if (moments)
            for (std::uint32_t p = 0; p < planes; ++p) moments[p].AddCounts(tables[p], 0, kLevelCount);
        return;
    }
    // One pool, the calling thread being worker 0. Rows are handed out in chunks from a
    // shared counter; a worker clears its own tables only once it has a chunk, so a worker
    // the system starts late finds the rows gone and costs nothing. Once every row is
    // counted, the workers sum the tables of those that counted, by ranges of levels taken
    // from a second counter, and take each range's moments while it is still in cache: no
    // phase waits for a worker that holds no work, and no pass over the tables is left.
    std::vector<std::uint32_t> local;
    std::vector<std::uint32_t>& scratch = scratchIn ? *scratchIn : local;
    const std::size_t need = static_cast<std::size_t>(threads) * planes * kLevelCount;
    if (scratch.size() < need) scratch.resize(need);
    auto table = [&](unsigned w, std::uint32_t p) {
        return scratch.data() + (static_cast<std::size_t>(w) * planes + p) * kLevelCount;
    };
    const std::int32_t chunk =
        std::max<std::int32_t>(1, rows / static_cast<std::int32_t>(threads * kChunksPerWorker));
    constexpr std::uint32_t kRangeCount = 64;
    constexpr std::uint32_t kRangeLevels = kLevelCount / kRangeCount;
    std::atomic<std::int32_t> nextRow{rect.top};
    std::atomic<std::int32_t> rowsLeft{rows};
    std::atomic<std::uint32_t> nextRange{0};
    // Written by each worker before its first count; read after every row is counted.
    std::vector<char> counted(threads, 0);
    std::vector<std::array<CountMoments, 3>> partial(moments ? kRangeCount : 0);

    auto work = [&](unsigned w) {
        std::uint32_t* mine[3] = {table(w, 0), planes > 1 ? table(w, 1) : nullptr,
                                  planes > 2 ? table(w, 2) : nullptr};
        for (;;) {
            const std::int32_t y0 = nextRow.fetch_add(chunk, std::memory_order_relaxed);
            if (y0 > rect.bottom) break;
            const std::int32_t y1 = std::min(y0 + chunk, rect.bottom + 1);
            if (!counted[w]) {
                for (std::uint32_t p = 0; p < planes; ++p)
                    std::memset(mine[p], 0, kLevelCount * sizeof(std::uint32_t));
                counted[w] = 1;
            }
            CountRows(pixels, width, planes, rect, y0, y1, mine);
            // The release publishes this worker's counts (and its flag) to whoever sees the
            // count of rows left reach 0.
            if (rowsLeft.fetch_sub(y1 - y0, std::memory_order_acq_rel) == y1 - y0)
                rowsLeft.notify_all();
        }
        for (std::int32_t left = rowsLeft.load(std::memory_order_acquire); left != 0;
             left = rowsLeft.load(std::memory_order_acquire))
            rowsLeft.wait(left, std::memory_order_acquire);
        for (;;) {
            const std::uint32_t r = nextRange.fetch_add(1, std::memory_order_relaxed);
            if (r >= kRangeCount) break;
            const std::uint32_t v0 = r * kRangeLevels, v1 = v0 + kRangeLevels;
            for (std::uint32_t p = 0; p < planes; ++p) {
                std::uint32_t* out = tables[p];
                std::memset(out + v0, 0, kRangeLevels * sizeof(std::uint32_t));
                for (unsigned src = 0; src < threads; ++src) {
                    if (!counted[src]) continue;
                    const std::uint32_t* in = table(src, p);
                    for (std::uint32_t v = v0; v < v1; ++v) out[v] += in[v];
                }
                if (moments) partial[r][p].AddCounts(out, v0, v1);
            }
        }
    };
    {
        std::vector<std::thread> pool;
        pool.reserve(threads - 1);
        for (unsigned w = 1; w < threads; ++w) pool.emplace_back(work, w);
        work(0);
        for (auto& t : pool) t.join();
    }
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
        if (writtenTo_ != &histograms || writtenGeneration_ != generation_ || writtenBins_ != bins) {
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
