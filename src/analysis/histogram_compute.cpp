/*
 * Counts the samples of an image or region into per-plane level tables, takes statistics from
 * them, and hands both to the viewer. Each tick is reduced to a key. When it differs from the kept
 * one, the pixels are counted in parallel lanes, the lanes are merged, and the generation number
 * goes up. Update then copies bins only if the destination, generation or bin count changed, but
 * rewrites the record's statistics on every tick with a non-empty rectangle.
 */
#include "analysis/histogram_compute.h"

#include <algorithm>
#include <cstring>

#include "analysis/histogram_lane_counts.h"
#include "analysis/level_depth.h"
#include "platform/system/parallel_work.h"

namespace nivora {

namespace {

// Below this many samples a second thread costs more than it saves.
constexpr std::size_t kSamplesPerThread = 1u << 20;
// Also bounds the scratch memory: LaneCounts keeps 74,752 counters per plane and lane, so 32 lanes
// of a colour image take about 28.7 million bytes.
constexpr std::size_t kMaxThreads = 32;
// Rows are handed out in this many chunks per worker, so a worker that the system holds back
// leaves its rows to the others instead of making everyone wait for it.
constexpr std::size_t kChunksPerWorker = 8;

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
        // Clipping can leave many different empty rectangles, such as right = -5. They all become
        // the default one, so they compare equal in the key and cause no recount.
        if (r.Empty()) r = SourceRect{};
    } else {
        r = SourceRect{0, 0, in.width - 1, in.height - 1};
    }
    return r;
}

void CountSamples(const std::uint16_t* pixels, std::uint32_t width, std::uint32_t planes,
                  const SourceRect& rect, std::uint32_t* const* tables,
                  std::vector<std::uint32_t>* scratchIn, CountMoments* moments) {
    // Must come before the lane arithmetic: zero rows would give zero lanes and a division by zero
    // in the chunk size. The pixel pointer may be null here.
    if (rect.Empty()) {
        for (std::uint32_t p = 0; p < planes; ++p) {
            std::memset(tables[p], 0, kLevelCount * sizeof(std::uint32_t));
            if (moments) moments[p] = CountMoments{};
        }
        return;
    }
    const auto rows = static_cast<std::size_t>(rect.bottom - rect.top + 1);
    const auto columns = static_cast<std::uint32_t>(rect.right - rect.left + 1);
    const std::size_t samples = std::size_t{columns} * rows * planes;
    // 4096 x 3000 mono samples ask for 12,288,000 / 1,048,576 + 1 = 12 lanes. If all are granted,
    // a chunk is 3000 / (12 * 8) = 31 rows.
    const std::size_t lanes = std::min<std::size_t>(
        system::ParallelLanes(std::min<std::size_t>(kMaxThreads, samples / kSamplesPerThread + 1)),
        rows);
    std::vector<std::uint32_t> local;
    LaneCounts counts(planes, lanes, scratchIn ? *scratchIn : local);
    // Measured in samples, not pixels or bytes: for a colour image 100 wide, the stride is 300 and
    // a rectangle at left 5, top 2 starts at sample 615.
    const std::size_t stride = std::size_t{width} * planes;
    const std::uint16_t* origin = pixels + static_cast<std::size_t>(rect.top) * stride +
                                  static_cast<std::size_t>(rect.left) * planes;
    const std::size_t chunk = std::max<std::size_t>(1, rows / (lanes * kChunksPerWorker));
    system::ParallelFor({rows, chunk, lanes},
                        [&](std::size_t begin, std::size_t end, std::size_t lane) {
                            counts.CountRows(lane, origin + begin * stride, stride,
                                             static_cast<std::uint32_t>(end - begin), columns);
                        });
    counts.Merge(tables, moments);
}

std::array<SampleStats, 4> StatsOfPlanes(const CountMoments* moments, std::uint32_t planes) {
    std::array<SampleStats, 4> stats{};
    CountMoments all;
    for (std::uint32_t p = 0; p < planes; ++p) {
        stats[p] = moments[p].Stats();
        all.Add(moments[p]);
    }
    // The three planes together: their moments add, so no table of all samples is needed.
    if (planes == 3) stats[3] = all.Stats();
    return stats;
}

// Full-size tables from the start let Recompute pass raw pointers without checking sizes.
HistogramComputer::HistogramComputer() {
    for (auto& c : counts_) c.assign(kLevelCount, 0);
}

void HistogramComputer::Invalidate() {
    valid_ = false;
    writtenTo_ = nullptr;
}

// A monochrome pass fills only plane 0; planes 1 and 2 keep the counts of an earlier colour image.
void HistogramComputer::Recompute(const Key& key) {
    const std::uint32_t planes = key.isColour ? 3 : 1;
    std::uint32_t* tables[3] = {counts_[0].data(), counts_[1].data(), counts_[2].data()};
    CountMoments moments[3];
    CountSamples(key.data, key.width, planes, key.rect, tables, &scratch_, moments);
    stats_ = StatsOfPlanes(moments, planes);
    key_ = key;
    valid_ = true;
    ++generation_;
    ++passes_;
}

HistogramComputer::Key HistogramComputer::KeyOf(const HistogramTickInputs& in) {
    Key key;
    key.data = in.pixels ? in.pixels->data() : nullptr;
    key.size = in.pixels ? in.pixels->size() : 0;
    key.width = in.width;
    key.height = in.height;
    key.isColour = in.isColour;
    key.rect = TickSourceRect(in);
    key.frame = in.frame;
    // The emptied rectangle makes CountSamples zero the tables and Update leave the record's
    // statistics alone.
    const std::uint32_t planes = in.isColour ? 3 : 1;
    // A buffer too small for its image size is never read.
    if (key.size < static_cast<std::size_t>(in.width) * in.height * planes) key.rect = SourceRect{};
    return key;
}

bool HistogramComputer::Holds(const HistogramTickInputs& in) const {
    return valid_ && KeyOf(in) == key_;
}

void HistogramComputer::Prepare(const HistogramTickInputs& in) {
    const Key key = KeyOf(in);
    if (!valid_ || !(key == key_)) Recompute(key);
}

void HistogramComputer::Update(const HistogramTickInputs& in, HistogramArrays& histograms,
                               ImageRecord& record, std::uint8_t& histogramPending) {
    const Key key = KeyOf(in);
    if (!valid_ || !(key == key_)) Recompute(key);
    const std::uint32_t planes = in.isColour ? 3 : 1;

    if (in.histogramOpen) {
        histogramPending = 1;
        // The bit depth is not part of the key, so changing it copies a different number of bins
        // without a recount.
        const std::uint32_t bins = BinCountForBits(in.bits);
        // The destination is recognised by address alone: if its contents are changed elsewhere,
        // Invalidate is needed to have them written again.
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
