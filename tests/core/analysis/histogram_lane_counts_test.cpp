// Counting over the lanes of a job: rows of 8-, 12- and 16-bit data go to tables of their
// own width and copies, and the merge must give back exactly what one plain table gives.
#include "analysis/histogram_lane_counts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// Frames as cameras give them, in rows long enough that the table a row is counted on
// changes inside the row: against one plain table of every sample, mono and colour, over the
// whole frame and over a rectangle that starts at an odd column.
struct Frame {
    const char* name;
    std::uint16_t (*value)(std::mt19937& rng, std::uint32_t x, std::uint32_t y);
};

std::uint16_t CameraLike(std::mt19937& rng, std::uint32_t x, std::uint32_t y) {
    // A smooth scene with a dark offset, noise and a patch clipped at the 12-bit top.
    if (x > 3000 && x < 3300 && y > 2) return 4095;
    const double scene = 64.0 + 1500.0 * (1.0 + std::sin(x / 300.0) * std::cos(y / 2.0));
    std::normal_distribution<double> noise(0.0, std::sqrt(scene));
    return static_cast<std::uint16_t>(std::clamp(scene + noise(rng), 0.0, 4095.0));
}

const Frame kFrames[] = {
    {"flat 0", [](std::mt19937&, std::uint32_t, std::uint32_t) -> std::uint16_t { return 0; }},
    {"flat 1000",
     [](std::mt19937&, std::uint32_t, std::uint32_t) -> std::uint16_t { return 1000; }},
    {"saturated",
     [](std::mt19937&, std::uint32_t, std::uint32_t) -> std::uint16_t { return 65535; }},
    {"random 16-bit",
     [](std::mt19937& r, std::uint32_t, std::uint32_t) { return static_cast<std::uint16_t>(r()); }},
    {"camera-like 12-bit", CameraLike},
    // 8-bit rows, a 12-bit and then a 16-bit sample far into some of them, a wide row
    // between narrow ones: rows widen block by block and start narrow again after.
    {"widening inside rows",
     [](std::mt19937& r, std::uint32_t x, std::uint32_t y) {
         if (y % 4 == 1 && x == 2500) return std::uint16_t{300};
         if (y % 4 == 1 && x == 4500) return std::uint16_t{60000};
         if (y % 4 == 2) return static_cast<std::uint16_t>(r());
         return static_cast<std::uint16_t>(r() & 0xFF);
     }},
};

TEST(LaneCounts, CameraFramesMatchOnePlainTable) {
    constexpr std::uint32_t kWidth = 5000, kHeight = 9;
    for (const std::uint32_t planes : {1u, 3u}) {
        for (const Frame& f : kFrames) {
            std::mt19937 rng(7);
            std::vector<std::uint16_t> px(std::size_t{kWidth} * kHeight * planes);
            for (std::uint32_t y = 0; y < kHeight; ++y)
                for (std::uint32_t x = 0; x < kWidth; ++x)
                    for (std::uint32_t p = 0; p < planes; ++p)
                        px[(std::size_t{y} * kWidth + x) * planes + p] = f.value(rng, x, y);
            for (const SourceRect rect : {SourceRect{0, 0, kWidth - 1, kHeight - 1},
                                          SourceRect{1, 1, kWidth - 2, kHeight - 3}}) {
                SCOPED_TRACE(std::string(f.name) + (planes == 3 ? " colour" : " mono") +
                             (rect.left ? ", rectangle" : ", whole"));
                std::vector<std::vector<std::uint32_t>> want(
                    planes, std::vector<std::uint32_t>(kLevelCount));
                for (std::int32_t y = rect.top; y <= rect.bottom; ++y)
                    for (std::int32_t x = rect.left; x <= rect.right; ++x)
                        for (std::uint32_t p = 0; p < planes; ++p)
                            ++want[p][px[(std::size_t(y) * kWidth + x) * planes + p]];
                std::vector<std::vector<std::uint32_t>> got(
                    planes, std::vector<std::uint32_t>(kLevelCount, 7));
                std::uint32_t* tables[3] = {got[0].data(), planes > 1 ? got[1].data() : nullptr,
                                            planes > 2 ? got[2].data() : nullptr};
                CountMoments moments[3];
                CountSamples(px.data(), kWidth, planes, rect, tables, nullptr, moments);
                for (std::uint32_t p = 0; p < planes; ++p) {
                    EXPECT_EQ(got[p], want[p]) << "plane " << p;
                    CountMoments ref;
                    ref.AddCounts(want[p].data(), 0, kLevelCount);
                    EXPECT_EQ(moments[p].sum, ref.sum) << "plane " << p;
                    EXPECT_TRUE(moments[p].squares == ref.squares) << "plane " << p;
                    EXPECT_EQ(moments[p].maximum, ref.maximum) << "plane " << p;
                }
            }
        }
    }
}

}  // namespace
}  // namespace nivora
