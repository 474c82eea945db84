/*
 * Computes the figures of a sample set either from the samples themselves or from tables of counts
 * per value. The table route collects integer totals in CountMoments, through AddCounts for a
 * table or part of one and Add to join totals, and turns to floating point only in Stats.
 */
#include "analysis/sample_statistics.h"

#include <algorithm>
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
    // The deviation needs the finished mean, hence a second pass. Samples 2 and 4 have mean 3 and
    // squares 1 + 1, so the deviation is sqrt(2 / 2) = 1.
    double squares = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double d = samples[i] - s.mean;
        squares += d * d;
    }
    s.stdDev = std::sqrt(squares / static_cast<double>(count));
    return s;
}

void CountMoments::AddCounts(const std::uint32_t* counts, std::uint32_t from, std::uint32_t to) {
    std::uint64_t nn = 0, ss = 0;
    unsigned __int128 qq = 0;
    // 65536 lies above every sample value and marks that none was seen. As v rises, the first
    // filled entry is the minimum and the last the maximum.
    std::uint32_t lo = 65536, hi = 0;
    for (std::uint32_t v = from; v < to; ++v) {
        const std::uint64_t c = counts[v];
        if (c == 0) continue;
        if (lo == 65536) lo = v;
        hi = v;
        nn += c;
        const std::uint64_t cv = c * v;
        ss += cv;
        // c <= 65,535^2 and v <= 65,535, so c x v x v still fits 64 bits.
        qq += cv * v;
    }
    if (nn == 0) return;
    n += nn;
    sum += ss;
    squares += qq;
    minimum = std::min(minimum, lo);
    maximum = std::max(maximum, hi);
}

void CountMoments::Add(const CountMoments& o) {
    if (o.n == 0) return;
    n += o.n;
    sum += o.sum;
    squares += o.squares;
    minimum = std::min(minimum, o.minimum);
    maximum = std::max(maximum, o.maximum);
}

SampleStats CountMoments::Stats() const {
    SampleStats s;
    // Also keeps the divisions below from dividing by 0.
    if (n == 0) return s;
    s.minimum = static_cast<std::uint16_t>(minimum);
    s.maximum = static_cast<std::uint16_t>(maximum);
    // The sum of an image's samples stays below 2^53, so this is the very quotient the
    // sample-by-sample sum gives.
    s.mean = static_cast<double>(sum) / static_cast<double>(n);
    // n x sum of squares - sum^2 is n^2 times the population variance, exactly.
    const unsigned __int128 scaled = squares * n - static_cast<unsigned __int128>(sum) * sum;
    // Samples 2 and 4 have n 2, sum 6 and squares 20: scaled is 20 x 2 - 36 = 4, and sqrt(4 / 2^2)
    // = 1.
    const long double nn = static_cast<long double>(n);
    s.stdDev = static_cast<double>(std::sqrt(static_cast<long double>(scaled) / (nn * nn)));
    return s;
}

SampleStats StatisticsFromCounts(const std::uint32_t* const* tables, std::size_t tableCount) {
    CountMoments m;
    // All tables go into one total, so differences between the planes' means count towards the
    // deviation.
    for (std::size_t t = 0; t < tableCount; ++t) m.AddCounts(tables[t], 0, 65536);
    return m.Stats();
}

SampleStats StatisticsFromCounts(const std::uint32_t* counts) {
    return StatisticsFromCounts(&counts, 1);
}

}  // namespace nivora
