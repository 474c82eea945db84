/*
 * Turns the largest value on a graph's axis into a round step and the number of steps that cover
 * it. Both scales take their step from ScaleStep and round the division count up. The histogram's
 * fraction is measured against the rounded full scale, the profile's against the value itself.
 */
#include "analysis/histogram_scale.h"

namespace nivora {

std::uint32_t ScaleStep(std::uint32_t m) {
    struct Row {
        std::uint32_t from, step;
    };
    // Ordered from the largest threshold down because the first match wins: 1,234 passes over
    // 2,000 and takes the 1,000 row, step 200.
    static constexpr Row kRows[] = {
        {5000000, 1000000}, {2000000, 500000}, {1000000, 200000}, {500000, 100000}, {200000, 50000},
        {100000, 20000},    {50000, 10000},    {20000, 5000},     {10000, 2000},    {5000, 1000},
        {2000, 500},        {1000, 200},       {500, 100},        {200, 50},        {100, 20},
        {50, 10},           {20, 5},           {10, 2},
    };
    for (const Row& r : kRows)
        if (m >= r.from) return r.step;
    return 1;
}

static std::uint16_t Divisions(std::uint32_t m, std::uint32_t step) {
    // Rounds up so the top value stays on the scale: 1,234 at step 200 gives 7 divisions, full
    // scale 1,400.
    return static_cast<std::uint16_t>(m / step + (m % step != 0 ? 1 : 0));
}

HistogramScaleResult HistogramScale(std::uint32_t tallest) {
    HistogramScaleResult r;
    r.step = ScaleStep(tallest);
    r.divisions = Divisions(tallest, r.step);
    r.fullScale = static_cast<std::uint32_t>(r.divisions) * r.step;
    r.fraction = r.fullScale != 0 ? static_cast<double>(r.step) / r.fullScale : 0.0;
    return r;
}

ProfileScaleResult ProfileScale(std::uint32_t v) {
    ProfileScaleResult r;
    r.step = ScaleStep(v);
    r.divisions = Divisions(v, r.step);
    r.fraction = v != 0 ? static_cast<double>(r.step) / v : 0.0;
    return r;
}

}  // namespace nivora
