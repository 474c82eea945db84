#pragma once
// The histogram window's texts and the decisions behind its controls, free of any window.

#include <cstdint>
#include <optional>
#include <string>

#include "imagefile/image_record.h"

namespace nivora {

// Text 1233: "1.60M", "20.0k", "1.40k" or "%d" of the full scale.
std::string FullScaleText(std::uint32_t fullScale);

struct StatsTexts {
    std::string minimum, maximum, mean, stdDev;
};
// "Min.= %d", "Max.= %d", "Mean = %5.3f", "Std.  = %5.3f" at the stats index of the
// selection; nothing for a selection outside 0..4.
std::optional<StatsTexts> HistogramStatsTexts(const ImageRecord& record, std::uint32_t selection);

// "Freq. = " + FormatThousands(frequency) + " (at " level ")".
std::string FrequencyText(std::uint32_t frequency, std::uint32_t level);

// Channel button: "R", "G", "B", "RGB" for 1..4, "" otherwise (colour images).
std::string HistogramChannelText(std::uint32_t selection);
// The channel drawn for a selection of a colour image: 1..4 as they are, anything else 1.
std::uint32_t HistogramShownChannel(std::uint32_t selection);

// Level set by a click at window x on the graph whose left edge is graphX and client width
// graphWidth; nothing when the click misses the graph (up to 2 pixels past its right edge
// still counts and gives the maximum).
std::optional<std::uint32_t> HistogramLevelFromClick(int x, int graphX, int graphWidth,
                                                     const ImageRecord& record);

// The three-refresh hand-over: returns true while the request stays raised.
bool HistogramRefreshStep(std::uint8_t& refreshTick);

}  // namespace nivora
