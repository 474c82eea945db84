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

namespace {

// Exact moments of a count table: n, the sum and the sum of squares of the samples, held in
// integers wide enough that nothing is rounded until the final division.
struct Moments {
    std::uint64_t n = 0;
    unsigned __int128 sum = 0;
    unsigned __int128 squares = 0;
    std::uint32_t minimum = 65535, maximum = 0;
};

void AddMoments(const std::uint32_t* counts, Moments& m) {
    for (std::uint32_t v = 0; v < 65536; ++v) {
        const std::uint64_t c = counts[v];
        if (c == 0) continue;
        if (v < m.minimum) m.minimum = v;
        if (v > m.maximum) m.maximum = v;
        m.n += c;
        m.sum += static_cast<unsigned __int128>(c) * v;
        m.squares += static_cast<unsigned __int128>(c) * (static_cast<std::uint64_t>(v) * v);
    }
}

}  // namespace

SampleStats StatisticsFromCounts(const std::uint32_t* const* tables, std::size_t tableCount) {
    Moments m;
    for (std::size_t t = 0; t < tableCount; ++t) AddMoments(tables[t], m);
    SampleStats s;
    if (m.n == 0) return s;
    s.minimum = static_cast<std::uint16_t>(m.minimum);
    s.maximum = static_cast<std::uint16_t>(m.maximum);
    // The sum of an image's samples stays below 2^53, so this is the very quotient the
    // sample-by-sample sum gives.
    s.mean = static_cast<double>(static_cast<std::uint64_t>(m.sum)) / static_cast<double>(m.n);
    // n x sum of squares - sum^2 is n^2 times the population variance, exactly.
    const unsigned __int128 scaled = m.squares * m.n - m.sum * m.sum;
    const long double n = static_cast<long double>(m.n);
    s.stdDev = static_cast<double>(std::sqrt(static_cast<long double>(scaled) / (n * n)));
    return s;
}

SampleStats StatisticsFromCounts(const std::uint32_t* counts) {
    return StatisticsFromCounts(&counts, 1);
}

}  // namespace nivora
