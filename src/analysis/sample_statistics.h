#pragma once
// Minimum, maximum, mean and population standard deviation of a set of 16-bit samples.

#include <array>
#include <cstddef>
#include <cstdint>

namespace nivora {

struct SampleStats {
    std::uint16_t maximum = 0;
    std::uint16_t minimum = 65535;
    double mean = 0.0;
    double stdDev = 0.0;  // divisor n, not n - 1
};

// Two passes in double precision over `count` samples; count must be at least 1.
SampleStats SampleStatistics(const std::uint16_t* samples, std::size_t count);

// Exact moments of samples given as counts per value: n, the sum and the sum of squares, in
// integers wide enough that nothing is rounded until Stats(). Moments add, so the figure of
// several planes (or of several level ranges of one table) is the sum of theirs.
struct CountMoments {
    std::uint64_t n = 0;
    std::uint64_t sum = 0;  // at most 3 x 65,535^2 samples of 65,535: below 2^50
    unsigned __int128 squares = 0;
    std::uint32_t minimum = 65535, maximum = 0;

    // Adds the entries [from, to) of a count table (entry v = number of samples of value v).
    // Each count is at most 65,535^2 (the pixels of the largest image).
    void AddCounts(const std::uint32_t* counts, std::uint32_t from, std::uint32_t to);
    void Add(const CountMoments& other);
    // The defaults of SampleStats when there is no sample.
    SampleStats Stats() const;
};

// The figures of SampleStatistics from an exact 65,536-entry count table, in one pass over the
// table. The mean is bit-identical to the sample form, because every partial sum of 16-bit
// samples of an image is an integer that a double holds exactly; the deviation comes from
// exact integer moments and agrees with the two-pass form to its last few digits. Returns the
// defaults when the table is empty.
SampleStats StatisticsFromCounts(const std::uint32_t* counts);

// Statistics over several count tables taken as one population (the "all planes" figure).
SampleStats StatisticsFromCounts(const std::uint32_t* const* tables, std::size_t tableCount);

}  // namespace nivora
