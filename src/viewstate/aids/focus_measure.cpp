/*
 * Computes the variance of a four-neighbour Laplacian in one parallel pass over the rows. Each
 * lane gathers the sum of L and the sum of its squares in integers, and the lanes' sums are joined
 * after the loop. Floating point enters only in the last step, so the result does not depend on
 * how the rows were divided.
 */
#include "viewstate/aids/focus_measure.h"

#include <algorithm>
#include <vector>

#include "platform/system/parallel_work.h"

namespace nivora {

namespace {

// Sums stay exact: |L| < 2^23 even for the sum of three 16-bit channels, so one row of at most
// 65,535 pixels sums L^2 below 2^62, and the totals over rows are kept in 128 bits.
struct Sums {
    // Signed, because L is negative wherever a pixel is darker than its surroundings; the squares
    // need no sign.
    __int128 l = 0;
    unsigned __int128 l2 = 0;
};

// Colour gives the sum of the three channels instead of their mean, which keeps the arithmetic in
// integers; the scale is taken out at the end.
inline std::int64_t Value(const std::uint16_t* p, bool colour) {
    return colour ? std::int64_t{p[0]} + p[1] + p[2] : std::int64_t{p[0]};
}

}  // namespace

std::optional<double> FocusMeasure(const SampleFrame& f, const Region* region) {
    if (!f.Valid()) return std::nullopt;
    std::int32_t l, t, r, b;
    f.Bounds(region, l, t, r, b);
    // The bounds are inclusive, so a difference below 2 means fewer than three columns or rows.
    // This also catches a region that misses the image, where a difference can be negative.
    if (r - l < 2 || b - t < 2) return std::nullopt;

    const std::size_t planes = f.isColour ? 3 : 1;
    // Signed steps, because they are also negated to reach the row above and the pixel to the
    // left.
    const auto rowStep = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(f.width) * planes);
    const auto step = static_cast<std::ptrdiff_t>(planes);
    const std::size_t rows = static_cast<std::size_t>(b - t - 1);  // rows t+1 .. b-1
    const std::size_t lanes = system::ParallelLanes();
    std::vector<Sums> parts(lanes);
    const std::int64_t perRow = std::int64_t{r - l} * 6 * static_cast<std::int64_t>(planes);
    system::ParallelFor(
        {rows, system::ParallelChunk(rows, lanes, 4, perRow, 200'000), lanes},
        [&](std::size_t begin, std::size_t end, std::size_t lane) {
            Sums s;
            for (std::size_t i = begin; i < end; ++i) {
                const std::int32_t y = t + 1 + static_cast<std::int32_t>(i);
                // Starts one column inside the left bound, and the rows start one below the top,
                // so all four neighbour reads stay within the area.
                const std::uint16_t* p = f.pixels.data() +
                                         (static_cast<std::size_t>(y) * f.width + l + 1) * planes;
                std::int64_t sumL = 0;
                std::uint64_t sumL2 = 0;
                if (!f.isColour) {
                    for (std::int32_t x = l + 1; x < r; ++x, ++p) {
                        const std::int64_t v = 4 * std::int64_t{p[0]} - p[-1] - p[1] -
                                               p[-rowStep] - p[rowStep];
                        sumL += v;
                        sumL2 += static_cast<std::uint64_t>(v * v);
                    }
                } else {
                    for (std::int32_t x = l + 1; x < r; ++x, p += step) {
                        const std::int64_t v = 4 * Value(p, true) - Value(p - step, true) -
                                               Value(p + step, true) - Value(p - rowStep, true) -
                                               Value(p + rowStep, true);
                        sumL += v;
                        sumL2 += static_cast<std::uint64_t>(v * v);
                    }
                }
                s.l += sumL;
                s.l2 += sumL2;
            }
            // Rows are summed in a local first and added to the lane's slot once per chunk; adding
            // instead of assigning keeps earlier chunks of the same lane.
            parts[lane].l += s.l;
            parts[lane].l2 += s.l2;
        });
    Sums total;
    for (const Sums& s : parts) {
        total.l += s.l;
        total.l2 += s.l2;
    }
    // Counts only the inner pixels: inclusive bounds 0 to 4 on both axes give 3 x 3 = 9.
    const long double n = static_cast<long double>(rows) * static_cast<long double>(r - l - 1);
    const long double mean = static_cast<long double>(total.l) / n;
    // Mean of the squares less the square of the mean: L values 0 and 4 give 8 - 4 = 4.
    long double variance = static_cast<long double>(total.l2) / n - mean * mean;
    if (variance < 0) variance = 0;  // rounding of a flat area
    if (f.isColour) variance /= 9.0L;  // L of the channel sum is 3 L of the mean
    return static_cast<double>(variance);
}

}  // namespace nivora
