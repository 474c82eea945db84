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

// The same figures from an exact 65,536-entry count table (entry v = number of samples of
// value v), in one pass over the table. The mean is bit-identical to the sample form, because
// every partial sum of 16-bit samples of an image is an integer that a double holds exactly;
// the deviation comes from exact integer moments and agrees with the two-pass form to its
// last few digits. Returns the defaults when the table is empty.
SampleStats StatisticsFromCounts(const std::uint32_t* counts);

// Statistics over several count tables taken as one population (the "all planes" figure).
SampleStats StatisticsFromCounts(const std::uint32_t* const* tables, std::size_t tableCount);

}  // namespace nivora
