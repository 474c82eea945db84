#pragma once
// What the histogram window draws from the viewer's bin arrays: the working series (copied
// per paint), the optional 256-level grouping, the tallest bin and the count at the level
// cursor.

#include <array>
#include <cstdint>
#include <vector>

#include "analysis/histogram_compute.h"

namespace nivora {

struct DisplaySeriesResult {
    // One series for a monochrome image, three (B, G, R) for a colour image. With binning the
    // first 256 entries hold the grouped counts and the rest the plain counts.
    std::array<std::vector<std::uint32_t>, 3> series;
    std::uint32_t seriesCount = 1;
    std::uint32_t binsShown = 256;    // 2^depth before grouping
    std::uint32_t displayBins = 256;  // 256 with binning, else binsShown
    std::uint32_t groupSize = 1;
};

DisplaySeriesResult DisplaySeries(const HistogramArrays& histograms, bool isColour,
                                  std::uint32_t selection, bool binning, std::uint32_t depth);

// Indexes into DisplaySeriesResult::series of the series drawn for a selection.
std::vector<std::uint32_t> DrawnSeries(bool isColour, std::uint32_t selection);

// Largest count over the display bins of the series drawn; 0 for empty arrays.
std::uint32_t TallestBin(const DisplaySeriesResult& s, bool isColour, std::uint32_t selection);

// Count at level L under the selection, read from the working series (with binning the entry
// at L, i.e. the group sum below 256 and the plain count above it). The sum of the three
// planes saturates at the largest u32 rather than wrapping.
std::uint32_t FrequencyAtLevel(const DisplaySeriesResult& s, std::uint32_t selection,
                               std::uint32_t level);

}  // namespace nivora
