#pragma once
// Y scale of the histogram graph and X scale of the profile graph: a "round" step per
// division chosen from the largest value, and the divisions that cover it.

#include <cstdint>

namespace nivora {

// Count (or positions) per division for a largest value m: 1, 2, 5 x 10^k steps.
std::uint32_t ScaleStep(std::uint32_t m);

struct HistogramScaleResult {
    std::uint32_t step = 1;
    std::uint16_t divisions = 0;
    std::uint32_t fullScale = 0;  // divisions x step
    double fraction = 0.0;        // step / full scale; 0 when full scale is 0
};
HistogramScaleResult HistogramScale(std::uint32_t tallest);

struct ProfileScaleResult {
    std::uint32_t step = 1;
    std::uint16_t divisions = 0;  // 0 for v = 0
    double fraction = 0.0;        // step / v; 0 when v is 0 (never used then)
};
// v = span - 1 (at most 65,535).
ProfileScaleResult ProfileScale(std::uint32_t v);

}  // namespace nivora
