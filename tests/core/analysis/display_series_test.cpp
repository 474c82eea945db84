/*
 * Checks how raw per-level counts become the series a histogram draws, and how axis steps are
 * chosen for histograms and profiles. DisplaySeries takes the count arrays, the colour flag, the
 * channel selection, the binning flag and the bit depth; TallestBin and FrequencyAtLevel then read
 * its result. The scale tests are tables of a largest value and the step and number of divisions
 * expected for it.
 */
#include "analysis/display_series.h"

#include <gtest/gtest.h>

#include "analysis/histogram_scale.h"

namespace nivora {
namespace {

TEST(DisplaySeries, TwelveBitBinningSumsGroupsOfSixteen) {
    auto h = MakeHistogramArrays();
    // Each level holds its own number as its count, so a sum tells which levels went into it.
    for (std::uint32_t v = 0; v < 4096; ++v) h[0][v] = v;
    h[0][4096] = 1000000;  // above the depth: never part of a series
    const auto s = DisplaySeries(h, false, 0, true, 12);
    EXPECT_EQ(s.displayBins, 256u);
    EXPECT_EQ(s.groupSize, 16u);
    EXPECT_EQ(s.series[0][0], 120u);                 // 0 + 1 + ... + 15
    EXPECT_EQ(s.series[0][255], 16u * 4080 + 120u);  // 4080 .. 4095
    EXPECT_EQ(s.series[0][300], 300u);               // plain counts above the groups
    // The tallest bin is the last group, 65,400; the million stored at level 4096 would win if it
    // were let in.
    EXPECT_EQ(TallestBin(s, false, 0), 16u * 4080 + 120u);
    const auto plain = DisplaySeries(h, false, 0, false, 12);
    EXPECT_EQ(plain.displayBins, 4096u);
    EXPECT_EQ(plain.groupSize, 1u);
    EXPECT_EQ(TallestBin(plain, false, 0), 4095u);
    // Eight bits with binning: a plain copy.
    const auto eight = DisplaySeries(h, false, 0, true, 8);
    EXPECT_EQ(eight.groupSize, 1u);
    EXPECT_EQ(eight.series[0][255], 255u);
    // An unknown depth shows 256 bins.
    EXPECT_EQ(DisplaySeries(h, false, 0, false, 9).binsShown, 256u);
}

TEST(DisplaySeries, ChannelMappingForTallestAndFrequency) {
    auto h = MakeHistogramArrays();
    h[0][10] = 5;   // blue
    h[1][10] = 7;   // green
    h[2][10] = 11;  // red
    h[2][20] = 3;
    const auto s = DisplaySeries(h, true, 4, false, 8);
    struct Row {
        std::uint32_t selection, tallest, freq;
    };
    // Selection 1 reads array 2, 2 reads array 1 and 3 reads array 0. Selection 4 takes the
    // tallest of the three, 11, but adds their frequencies, 5 + 7 + 11 = 23. Selection 0 answers
    // like 3.
    const Row rows[] = {{1, 11, 11}, {2, 7, 7}, {3, 5, 5}, {4, 11, 23}, {0, 5, 5}};
    for (const Row& r : rows) {
        EXPECT_EQ(TallestBin(s, true, r.selection), r.tallest) << r.selection;
        EXPECT_EQ(FrequencyAtLevel(s, r.selection, 10), r.freq) << r.selection;
    }
    // Three planes of a 3 x 1.5 G sample region at one level: more than a u32 holds.
    auto big = MakeHistogramArrays();
    for (auto& a : big) a[7] = 1500000000u;
    // The sum is 4,500,000,000; it must stop at the largest u32 instead of wrapping to
    // 205,032,704.
    EXPECT_EQ(FrequencyAtLevel(DisplaySeries(big, true, 4, false, 8), 4, 7), UINT32_MAX);
    const auto mono = DisplaySeries(h, false, 0, false, 8);
    EXPECT_EQ(mono.seriesCount, 1u);
    EXPECT_EQ(TallestBin(mono, false, 0), 5u);
    EXPECT_EQ(TallestBin(DisplaySeries(MakeHistogramArrays(), false, 0, false, 8), false, 0), 0u);
}

TEST(HistogramScale, Rows) {
    struct Row {
        std::uint32_t m, step;
        std::uint16_t div;
        std::uint32_t full;
    };
    // Divisions are the value over the step, rounded up: 1234 / 200 gives 7, so the full scale is
    // 1400.
    const Row rows[] = {
        {0, 1, 0, 0},
        {1, 1, 1, 1},
        {9, 1, 9, 9},
        {10, 2, 5, 10},
        {150, 20, 8, 160},
        {1234, 200, 7, 1400},
        {2500, 500, 5, 2500},
        {1500000, 200000, 8, 1600000},
        {4999999, 500000, 10, 5000000},
        {10000000, 1000000, 10, 10000000},
    };
    for (const Row& r : rows) {
        const auto s = HistogramScale(r.m);
        EXPECT_EQ(s.step, r.step) << r.m;
        EXPECT_EQ(s.divisions, r.div) << r.m;
        EXPECT_EQ(s.fullScale, r.full) << r.m;
        if (r.full) {
            EXPECT_DOUBLE_EQ(s.fraction, double(r.step) / r.full) << r.m;
        }
    }
    EXPECT_EQ(HistogramScale(0).fraction, 0.0);
}

TEST(ProfileScale, Rows) {
    struct Row {
        std::uint32_t v, step;
        std::uint16_t div;
    };
    const Row rows[] = {{0, 1, 0},     {9, 1, 9},      {10, 2, 5},       {639, 100, 7},
                        {479, 50, 10}, {1000, 200, 5}, {65535, 10000, 7}};
    for (const Row& r : rows) {
        const auto s = ProfileScale(r.v);
        EXPECT_EQ(s.step, r.step) << r.v;
        EXPECT_EQ(s.divisions, r.div) << r.v;
        if (r.v) {
            // Here the fraction is of the value itself, not of a rounded full scale: 639 with step
            // 100 gives 100 / 639.
            EXPECT_DOUBLE_EQ(s.fraction, double(r.step) / r.v);
        }
    }
}

}  // namespace
}  // namespace nivora
