#include "analysis/sample_statistics.h"

#include <cmath>

namespace nivora {

SampleStats SampleStatistics(const std::uint16_t* samples, std::size_t count) {
    SampleStats s;
    if (count == 0) return s;
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t v = samples[i];
        if (v > s.maximum) s.maximum = v;
        if (v < s.minimum) s.minimum = v;
        sum += v;
    }
    s.mean = sum / static_cast<double>(count);
    double squares = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double d = samples[i] - s.mean;
        squares += d * d;
    }
    s.stdDev = std::sqrt(squares / static_cast<double>(count));
    return s;
}

SampleStats StatisticsFromCounts(const std::uint32_t* const* tables, std::size_t tableCount) {
    SampleStats s;
    std::uint64_t n = 0;
    std::uint64_t sum = 0;  // at most 3 x 65,535^3: far below 2^64 and below 2^53
    bool any = false;
    for (std::uint32_t v = 0; v < 65536; ++v) {
        std::uint64_t c = 0;
        for (std::size_t t = 0; t < tableCount; ++t) c += tables[t][v];
        if (c == 0) continue;
        if (!any) s.minimum = static_cast<std::uint16_t>(v);
        any = true;
        s.maximum = static_cast<std::uint16_t>(v);
        n += c;
        sum += c * v;
    }
    if (n == 0) return s;
    s.mean = static_cast<double>(sum) / static_cast<double>(n);
    double squares = 0.0;
    for (std::uint32_t v = s.minimum; v <= s.maximum; ++v) {
        std::uint64_t c = 0;
        for (std::size_t t = 0; t < tableCount; ++t) c += tables[t][v];
        if (c == 0) continue;
        const double d = static_cast<double>(v) - s.mean;
        squares += static_cast<double>(c) * d * d;
    }
    s.stdDev = std::sqrt(squares / static_cast<double>(n));
    return s;
}

SampleStats StatisticsFromCounts(const std::uint32_t* counts) {
    return StatisticsFromCounts(&counts, 1);
}

}  // namespace nivora
