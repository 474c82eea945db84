/*
 * Copies the viewer's bin counts into working series for one paint, optionally folds them into 256
 * groups, and answers questions about the result. The copy comes first, and the tallest bin and
 * the level readout are then taken from it. Grouping therefore never alters the viewer's own
 * arrays. Planes are stored B, G, R, and a monochrome image fills only series 0.
 */
#include "analysis/display_series.h"

#include <algorithm>
#include <cstdint>

#include "analysis/level_depth.h"

namespace nivora {

DisplaySeriesResult DisplaySeries(const HistogramArrays& histograms, bool isColour,
                                  std::uint32_t /*selection*/, bool binning, std::uint32_t depth) {
    DisplaySeriesResult r;
    r.binsShown = BinsShown(depth);
    r.seriesCount = isColour ? 3 : 1;
    for (std::uint32_t a = 0; a < r.seriesCount; ++a) {
        const auto& src = histograms[a];
        auto& dst = r.series[a];
        dst.assign(r.binsShown, 0);
        // A source shorter than binsShown leaves the zeros from assign at the end; a longer one is
        // cut off.
        std::copy_n(src.begin(), std::min<std::size_t>(src.size(), r.binsShown), dst.begin());
    }
    r.displayBins = r.binsShown;
    if (binning) {
        r.displayBins = 256;
        if (r.binsShown != 256) {
            // 4096 bins give groups of 16, so entry 5 becomes the sum of entries 80 to 95. The
            // vector is not shortened.
            r.groupSize = r.binsShown / 256;
            for (std::uint32_t a = 0; a < r.seriesCount; ++a) {
                auto& s = r.series[a];
                // Grouping in place is safe: group j reads entries at or after j x g >= j.
                for (std::uint32_t j = 0; j < 256; ++j) {
                    std::uint32_t sum = 0;
                    for (std::uint32_t k = 0; k < r.groupSize; ++k) sum += s[j * r.groupSize + k];
                    s[j] = sum;
                }
            }
        }
    }
    return r;
}

std::vector<std::uint32_t> DrawnSeries(bool isColour, std::uint32_t selection) {
    if (!isColour) return {0};
    if (selection == kChannelAll) return {0, 1, 2};
    return {PlaneForSelection(selection)};
}

std::uint32_t TallestBin(const DisplaySeriesResult& s, bool isColour, std::uint32_t selection) {
    std::uint32_t m = 0;
    for (std::uint32_t a : DrawnSeries(isColour, selection)) {
        const auto& v = s.series[a];
        // With binning the vector still has plain counts from entry 256 on, so the scan must stop
        // at displayBins.
        const std::size_t n = std::min<std::size_t>(v.size(), s.displayBins);
        for (std::size_t i = 0; i < n; ++i) m = std::max(m, v[i]);
    }
    return m;
}

std::uint32_t FrequencyAtLevel(const DisplaySeriesResult& s, std::uint32_t selection,
                               std::uint32_t level) {
    auto at = [&](std::uint32_t a) -> std::uint32_t {
        const auto& v = s.series[a];
        // Series that were not filled are empty and count as 0, so selecting all channels on a
        // monochrome image gives its single count.
        return level < v.size() ? v[level] : 0;
    };
    switch (selection) {
        case kChannelRed: return at(2);
        case kChannelGreen: return at(1);
        case kChannelAll: {
            // Three planes of a very large region can together pass 2^32 at one level; the
            // readout then shows its overflow text instead of a wrapped-around count.
            const std::uint64_t sum = std::uint64_t{at(0)} + at(1) + at(2);
            return static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, UINT32_MAX));
        }
        default: return at(0);
    }
}

}  // namespace nivora
