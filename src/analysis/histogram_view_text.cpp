/*
 * Formats the texts of the histogram window from values and an image record, and converts a click
 * on the graph into a level. Nothing is kept between calls; the refresh tick belongs to the
 * caller.
 */
#include "analysis/histogram_view_text.h"

#include <algorithm>
#include <cstdio>

#include "analysis/format_thousands.h"
#include "analysis/level_depth.h"
#include "analysis/tool_window_text.h"

namespace nivora {

namespace {
template <typename... A>
std::string Format(const char* f, A... a) {
    // Longer output is cut to 95 characters. The arguments go through C varargs, so their types
    // must match the format.
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a...);
    return buf;
}
}  // namespace

std::string FullScaleText(std::uint32_t v) {
    // The comparisons are strict, so an exact limit keeps the smaller unit: 1,000 gives "1000",
    // 10,000 gives "10.00k" and 1,000,000 gives "1000.0k".
    if (v > 1000000) return Format("%.2fM", v / 1000000.0);
    if (v > 10000) return Format("%.1fk", v / 1000.0);
    if (v > 1000) return Format("%.2fk", v / 1000.0);
    return Format("%d", static_cast<int>(v));
}

std::optional<StatsTexts> HistogramStatsTexts(const ImageRecord& r, std::uint32_t selection) {
    const int i = StatsIndexForSelection(selection);
    // An unknown selection gives -1, which must not reach the statistics arrays.
    if (i < 0) return std::nullopt;
    return StatsTexts{Format("Min.= %d", r.statMin[i]), Format("Max.= %d", r.statMax[i]),
                      Format("Mean = %5.3f", r.statMean[i]), Format("Std.  = %5.3f", r.statStd[i])};
}

std::string FrequencyText(std::uint32_t frequency, std::uint32_t level) {
    return "Freq. = " + FormatThousands(frequency) + " (at " + std::to_string(level) + ")";
}

std::string HistogramChannelText(std::uint32_t selection) {
    switch (selection) {
        case 1: return "R";
        case 2: return "G";
        case 3: return "B";
        case 4: return "RGB";
        default: return "";
    }
}

std::uint32_t HistogramShownChannel(std::uint32_t selection) {
    return (selection >= 1 && selection <= 4) ? selection : 1;
}

std::optional<std::uint32_t> HistogramLevelFromClick(int x, int graphX, int graphWidth,
                                                     const ImageRecord& record) {
    // Rejecting a width of zero or less here also protects the division below.
    if (x < graphX || x > graphX + graphWidth + 2 || graphWidth <= 0) return std::nullopt;
    // The click scale follows the stored depth, not the level depth.
    const std::uint32_t bins = BinsShown(record.bitsPerSample);
    const std::uint32_t maxLevel = bins - 1;
    std::uint32_t level = maxLevel;
    if (x < graphX + graphWidth) {
        // Pixels per level divide the offset: 100 pixels into a 256-pixel graph of 4,096 bins is
        // level 1,600. The min keeps a rounded-up quotient inside the range.
        const double v = (x - graphX) / (static_cast<double>(graphWidth) / bins);
        level = std::min(static_cast<std::uint32_t>(v), maxLevel);
    }
    // Sample-file levels drop from a 16-bit scale to the valid bits, dividing by 2^(16 -
    // validBits): 40,000 at 12 valid bits becomes 2,500.
    if (record.binData == 1) {
        switch (record.validBits) {
            case 8: level /= 256; break;
            case 10: level /= 64; break;
            case 12: level /= 16; break;
            case 14: level /= 4; break;
            default: break;
        }
    }
    return level;
}

bool HistogramRefreshStep(std::uint8_t& refreshTick) { return RefreshStep(refreshTick, 3); }

}  // namespace nivora
