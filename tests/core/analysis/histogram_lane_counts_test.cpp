// Counting over the lanes of a job: rows of 8-, 12- and 16-bit data go to tables of their
// own width and copies, and the merge must give back exactly what one plain table gives.
#include "analysis/histogram_lane_counts.h"

#include <gtest/gtest.h>

#include <random>

#include "analysis/histogram_compute.h"

namespace nivora {
namespace {

struct Case {
    const char* name;
    // Value of sample i of row y (any plane).
    std::uint16_t (*value)(std::mt19937& rng, std::uint32_t y, std::uint32_t i);
};

const Case kCases[] = {
    {"8-bit", [](std::mt19937& r, std::uint32_t,
                 std::uint32_t) { return static_cast<std::uint16_t>(r() & 0xFF); }},
    {"12-bit", [](std::mt19937& r, std::uint32_t,
                  std::uint32_t) { return static_cast<std::uint16_t>(r() & 0xFFF); }},
    {"16-bit",
     [](std::mt19937& r, std::uint32_t, std::uint32_t) { return static_cast<std::uint16_t>(r()); }},
    // Runs of one value on either side of each table's top level.
    {"runs",
     [](std::mt19937&, std::uint32_t y, std::uint32_t) {
         const std::uint16_t levels[] = {255, 256, 4095, 4096, 65535, 0};
         return levels[y % 6];
     }},
    // 8-bit rows with one stray high sample each: only that row leaves the small table.
    {"stray",
     [](std::mt19937& r, std::uint32_t y, std::uint32_t i) {
         return static_cast<std::uint16_t>(i == y % 7 ? 256 + 4096 * (y % 3) : r() & 0xFF);
     }},
};

TEST(LaneCounts, EveryWidthMergesToThePlainCounts) {
    constexpr std::uint32_t kWidth = 37, kHeight = 29, kColumns = 23;  // a sub-rectangle
    for (const std::uint32_t planes : {1u, 3u}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (planes == 3 ? " colour" : " mono"));
            std::mt19937 rng(planes);
            std::vector<std::uint16_t> px(std::size_t{kWidth} * kHeight * planes);
            for (std::uint32_t y = 0; y < kHeight; ++y)
                for (std::uint32_t i = 0; i < kWidth * planes; ++i)
                    px[y * kWidth * planes + i] = c.value(rng, y, i);
            std::vector<std::vector<std::uint32_t>> want(planes,
                                                         std::vector<std::uint32_t>(kLevelCount));
            const std::uint32_t left = 5;
            for (std::uint32_t y = 0; y < kHeight; ++y)
                for (std::uint32_t x = left; x < left + kColumns; ++x)
                    for (std::uint32_t p = 0; p < planes; ++p)
                        ++want[p][px[(y * kWidth + x) * planes + p]];

            // Three lanes, the rows dealt out unevenly, one lane left without rows; the
            // storage is reused from the previous case, as the tick reuses it.
            static std::vector<std::uint32_t> storage;
            LaneCounts counts(planes, 4, storage);
            const std::size_t stride = std::size_t{kWidth} * planes;
            const std::uint16_t* origin = px.data() + left * planes;
            counts.CountRows(2, origin, stride, 3, kColumns);
            counts.CountRows(0, origin + 3 * stride, stride, 20, kColumns);
            counts.CountRows(3, origin + 23 * stride, stride, kHeight - 23, kColumns);

            std::vector<std::vector<std::uint32_t>> got(planes,
                                                        std::vector<std::uint32_t>(kLevelCount, 7));
            std::uint32_t* tables[3] = {got[0].data(), planes > 1 ? got[1].data() : nullptr,
                                        planes > 2 ? got[2].data() : nullptr};
            CountMoments moments[3];
            counts.Merge(tables, moments);
            for (std::uint32_t p = 0; p < planes; ++p) {
                EXPECT_EQ(got[p], want[p]) << "plane " << p;
                CountMoments ref;
                ref.AddCounts(want[p].data(), 0, kLevelCount);
                EXPECT_EQ(moments[p].n, ref.n);
                EXPECT_EQ(moments[p].sum, ref.sum);
                EXPECT_TRUE(moments[p].squares == ref.squares);
                EXPECT_EQ(moments[p].minimum, ref.minimum);
                EXPECT_EQ(moments[p].maximum, ref.maximum);
            }
        }
    }
}

}  // namespace
}  // namespace nivora
