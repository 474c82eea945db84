/*
 * Checks the sample statistics and the HistogramComputer that fills the viewer's bins and
 * per-channel figures. SampleStatistics on plainly gathered samples is the reference, first for
 * StatisticsFromCounts and then for whole Update calls. Update takes the tick's inputs and writes
 * into three things owned by the caller: the count arrays, the image record and the pending flag.
 * The computer keeps its last result between calls, so several tests depend on the order of their
 * Update calls and watch PassCount to see when the pixels were counted again.
 */
#include "analysis/histogram_compute.h"

#include <gtest/gtest.h>

#include <random>

#include "analysis/sample_statistics.h"

namespace nivora {
namespace {

TEST(SampleStatistics, PopulationFormOnSmallSets) {
    struct Case {
        std::vector<std::uint16_t> x;
        std::uint16_t min, max;
        double mean, sd;
    };
    // The squared deviations are divided by the number of samples: 1, 2, 3, 4 gives 5 / 4 = 1.25,
    // whose root is 1.118. A single sample therefore gives 0 rather than a division by zero.
    const Case cases[] = {
        {{7}, 7, 7, 7.0, 0.0},
        {{0, 2}, 0, 2, 1.0, 1.0},  // population form: 1, not 1.414
        {{65535, 0, 65535, 0}, 0, 65535, 32767.5, 32767.5},
        {{1, 2, 3, 4}, 1, 4, 2.5, 1.118033988749895},
    };
    for (const Case& c : cases) {
        const SampleStats s = SampleStatistics(c.x.data(), c.x.size());
        EXPECT_EQ(s.minimum, c.min);
        EXPECT_EQ(s.maximum, c.max);
        EXPECT_DOUBLE_EQ(s.mean, c.mean);
        EXPECT_DOUBLE_EQ(s.stdDev, c.sd);
    }
}

// The computer works from exact counts; it must give what the two-pass sample form gives.
TEST(SampleStatistics, CountsAgreeWithTheSampleForm) {
    std::mt19937 rng(5);
    std::vector<std::uint16_t> x(100000);
    // About one sample in seven is lifted by 60000, which makes two distant clusters. The highest
    // possible value is 4095 + 60000 = 64095, so the cast loses nothing.
    for (auto& v : x) v = static_cast<std::uint16_t>(rng() % 4096 + (rng() % 7 == 0 ? 60000 : 0));
    std::vector<std::uint32_t> counts(kLevelCount, 0);
    for (auto v : x) ++counts[v];
    const SampleStats a = SampleStatistics(x.data(), x.size());
    const SampleStats b = StatisticsFromCounts(counts.data());
    EXPECT_EQ(a.minimum, b.minimum);
    EXPECT_EQ(a.maximum, b.maximum);
    EXPECT_EQ(a.mean, b.mean);
    // The two forms may round differently on the way to the deviation, so it gets a relative
    // tolerance, while the means must be equal.
    EXPECT_NEAR(a.stdDev, b.stdDev, 1e-9 * a.stdDev);
}

// Counts as large as the largest image gives (65,535^2 pixels, three planes of them) must not
// overflow the moments: the figures stay exact at the top of the range.
TEST(SampleStatistics, MomentsOfTheLargestImages) {
    // The product is 4,294,836,225, which still fits in a u32, so one bin can hold every pixel of
    // the largest image.
    constexpr std::uint32_t kAll = 65535u * 65535u;
    std::vector<std::uint32_t> top(kLevelCount, 0), split(kLevelCount, 0);
    top[65535] = kAll;
    // The total is odd, so the halving drops one sample. Both ends still get the same count, which
    // keeps the mean and the deviation at exactly 32767.5.
    split[0] = kAll / 2;
    split[65535] = kAll / 2;
    // The same table stands for all three planes. The squares of one plane add up to just under
    // 2^64, and those of three planes go past it, so a 64-bit sum would wrap here.
    const std::uint32_t* three[3] = {top.data(), top.data(), top.data()};
    const SampleStats a = StatisticsFromCounts(three, 3);
    EXPECT_EQ(a.minimum, 65535);
    EXPECT_EQ(a.mean, 65535.0);
    EXPECT_EQ(a.stdDev, 0.0);
    const std::uint32_t* halves[3] = {split.data(), split.data(), split.data()};
    const SampleStats b = StatisticsFromCounts(halves, 3);
    EXPECT_EQ(b.minimum, 0);
    EXPECT_EQ(b.maximum, 65535);
    EXPECT_DOUBLE_EQ(b.mean, 32767.5);
    EXPECT_DOUBLE_EQ(b.stdDev, 32767.5);
}

// Samples lie row by row, with the three planes of a colour pixel side by side.
struct Image {
    PixelBuffer px;
    std::uint16_t w, h;
    bool colour;
};

Image RandomImage(std::uint16_t w, std::uint16_t h, bool colour, std::uint32_t maxValue,
                  unsigned seed) {
    Image im{PixelBuffer(static_cast<std::size_t>(w) * h * (colour ? 3 : 1)), w, h, colour};
    std::mt19937 rng(seed);
    // The range includes maxValue, which must stay within 65535 for the cast to keep the value.
    // The fixed seed makes each run see the same image.
    for (auto& v : im.px) v = static_cast<std::uint16_t>(rng() % (maxValue + 1));
    return im;
}

HistogramTickInputs Inputs(const Image& im, std::uint32_t bits, bool open) {
    HistogramTickInputs in;
    // Only the address is kept, so the image must outlive the inputs made from it.
    in.pixels = &im.px;
    in.width = im.w;
    in.height = im.h;
    in.isColour = im.colour;
    in.bits = bits;
    in.histogramOpen = open;
    return in;
}

// Right and bottom belong to the region: 3, 2, 3, 2 is one pixel, not an empty rectangle.
void SetRegion(HistogramTickInputs& in, int l, int t, int r, int b) {
    in.regionOn = true;
    in.left = l;
    in.top = t;
    in.right = r;
    in.bottom = b;
}

// Plane p of a rectangle, gathered the slow way, as the reference.
std::vector<std::uint16_t> Gather(const Image& im, int plane, int l, int t, int r, int b) {
    std::vector<std::uint16_t> out;
    // A negative plane gathers the samples of all planes. The rectangle is not clipped, so callers
    // must pass one that lies inside the image.
    const int planes = im.colour ? 3 : 1;
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x)
            for (int c = 0; c < planes; ++c)
                if (plane < 0 || plane == c)
                    out.push_back(im.px[(static_cast<std::size_t>(y) * im.w + x) * planes + c]);
    return out;
}

TEST(HistogramComputer, OnePixelRegion) {
    Image im = RandomImage(5, 4, true, 65535, 1);
    auto h = MakeHistogramArrays();
    ImageRecord rec;
    std::uint8_t pending = 1;
    HistogramComputer hc;
    HistogramTickInputs in = Inputs(im, 16, true);
    SetRegion(in, 3, 2, 3, 2);
    hc.Update(in, h, rec, pending);
    EXPECT_EQ(pending, 0);
    for (int p = 0; p < 3; ++p) {
        // Column 3 of row 2 in an image 5 wide is pixel 13, so its samples start at index 39.
        const std::uint16_t v = im.px[(2 * 5 + 3) * 3 + p];
        EXPECT_EQ(rec.statMin[p], v);
        EXPECT_EQ(rec.statMax[p], v);
        EXPECT_EQ(rec.statMean[p], v);
        EXPECT_EQ(rec.statStd[p], 0.0);
        EXPECT_EQ(h[p][v], 1u);
        // A total of one shows that no pixel outside the region reached any bin.
        std::uint64_t total = 0;
        for (auto c : h[p]) total += c;
        EXPECT_EQ(total, 1u);
    }
}

// Whole image and a region, mono and colour, large enough to be split across threads:
// every plane and the all-planes figure against the gathered reference.
TEST(HistogramComputer, MatchesReferenceOverRegionsAndPlanes) {
    for (bool colour : {false, true}) {
        Image im = RandomImage(1501, 997, colour, 4095, colour ? 2 : 3);
        // The computer and the bins serve both the whole image and the region, so counts left from
        // the first pass would spoil the comparison after the second.
        HistogramComputer hc;
        auto h = MakeHistogramArrays();
        for (bool region : {false, true}) {
            ImageRecord rec;
            std::uint8_t pending = 1;
            HistogramTickInputs in = Inputs(im, 12, true);
            int l = 0, t = 0, r = im.w - 1, b = im.h - 1;
            if (region) {
                l = 17, t = 3, r = 1400, b = 990;
                SetRegion(in, l, t, r, b);
            }
            hc.Update(in, h, rec, pending);
            const int planes = colour ? 3 : 1;
            for (int p = 0; p < planes; ++p) {
                const auto x = Gather(im, p, l, t, r, b);
                const SampleStats ref = SampleStatistics(x.data(), x.size());
                EXPECT_EQ(rec.statMin[p], ref.minimum);
                EXPECT_EQ(rec.statMax[p], ref.maximum);
                EXPECT_EQ(rec.statMean[p], ref.mean);
                EXPECT_NEAR(rec.statStd[p], ref.stdDev, 1e-9);
                std::vector<std::uint32_t> counts(kLevelCount, 0);
                for (auto v : x) ++counts[v];
                EXPECT_TRUE(std::equal(counts.begin(), counts.begin() + 4096, h[p].begin()));
            }
            if (colour) {
                const auto all = Gather(im, -1, l, t, r, b);
                const SampleStats ref = SampleStatistics(all.data(), all.size());
                EXPECT_EQ(rec.statMean[3], ref.mean);
                // All planes have the same number of samples, so the overall mean is the mean of
                // their means. That does not hold for the deviation, which is compared with the
                // gathered samples only.
                EXPECT_NEAR(rec.statMean[3],
                            (rec.statMean[0] + rec.statMean[1] + rec.statMean[2]) / 3, 1e-9);
                EXPECT_NEAR(rec.statStd[3], ref.stdDev, 1e-9);
                EXPECT_EQ(rec.statMin[3], ref.minimum);
                EXPECT_EQ(rec.statMax[3], ref.maximum);
            }
        }
    }
}

TEST(HistogramComputer, MonochromeLeavesOtherIndexesAndTopLevelCounts) {
    Image im{{65535, 0, 65535, 7}, 2, 2, false};
    ImageRecord rec;
    // Marks at indexes 1 to 3 show whether a monochrome update writes anything but index 0.
    rec.statMin = {0, 11, 12, 13};
    rec.statMean = {0, 1.5, 2.5, 3.5};
    auto h = MakeHistogramArrays();
    std::uint8_t pending = 1;
    HistogramComputer hc;
    hc.Update(Inputs(im, 16, true), h, rec, pending);
    EXPECT_EQ(h[0][65535], 2u);
    EXPECT_EQ(h[0][7], 1u);
    EXPECT_EQ(rec.statMin[0], 0);
    EXPECT_EQ(rec.statMax[0], 65535);
    EXPECT_EQ((std::array<std::uint16_t, 3>{rec.statMin[1], rec.statMin[2], rec.statMin[3]}),
              (std::array<std::uint16_t, 3>{11, 12, 13}));
    EXPECT_EQ(rec.statMean[3], 3.5);
}

// Bins are filled only while the histogram window is open, and a sample beyond the bin count
// of the depth (a malformed file) is left out instead of landing past the zeroed range.
TEST(HistogramComputer, BinsOnlyWhileOpenAndWithinTheDepth) {
    Image im{{3, 3, 300, 255}, 4, 1, false};
    auto h = MakeHistogramArrays();
    h[0][300] = 99;  // left from earlier: not ours to touch for an 8-bit depth
    ImageRecord rec;
    std::uint8_t pending = 1;
    HistogramComputer hc;
    hc.Update(Inputs(im, 8, false), h, rec, pending);
    EXPECT_EQ(h[0][3], 0u);
    EXPECT_EQ(pending, 1);  // untouched while closed
    // The stray 300 is kept out of the 8-bit bins but still counts in the statistics.
    EXPECT_EQ(rec.statMax[0], 300);
    // Neither pixels nor region changed, yet opening the window must fill the bins that the closed
    // tick skipped.
    hc.Update(Inputs(im, 8, true), h, rec, pending);
    EXPECT_EQ(pending, 0);
    EXPECT_EQ(h[0][3], 2u);
    EXPECT_EQ(h[0][255], 1u);
    EXPECT_EQ(h[0][300], 99u);
}

TEST(HistogramComputer, RecomputesOnlyWhenAnInputChanges) {
    Image im = RandomImage(64, 48, true, 255, 9);
    auto h = MakeHistogramArrays();
    ImageRecord rec;
    std::uint8_t pending = 0;
    HistogramComputer hc;
    HistogramTickInputs in = Inputs(im, 8, true);
    hc.Update(in, h, rec, pending);
    hc.Update(in, h, rec, pending);
    in.histogramOpen = false;
    hc.Update(in, h, rec, pending);
    // Repeating the same inputs and then closing the window both reuse the first pass.
    EXPECT_EQ(hc.PassCount(), 1u);
    // The stored figures are written again on every tick, even from the kept result.
    rec.statMean = {};
    hc.Update(in, h, rec, pending);
    EXPECT_GT(rec.statMean[3], 0.0);
    SetRegion(in, 1, 1, 10, 10);
    hc.Update(in, h, rec, pending);
    EXPECT_EQ(hc.PassCount(), 2u);
    const auto x = Gather(im, 0, 1, 1, 10, 10);
    EXPECT_EQ(rec.statMean[0], SampleStatistics(x.data(), x.size()).mean);
    // A region that is off does not count as a change of the region.
    in.regionOn = false;
    hc.Update(in, h, rec, pending);
    in.left = 5;
    hc.Update(in, h, rec, pending);
    // The passes are the whole image, the region, and the whole image again: only the latest
    // result is kept, so going back costs a new pass. The changed left edge adds none.
    EXPECT_EQ(hc.PassCount(), 3u);
}

TEST(HistogramComputer, RegionOutsideTheImageIsNeverRead) {
    Image im{{1, 2, 3, 4}, 2, 2, false};
    auto h = MakeHistogramArrays();
    ImageRecord rec;
    rec.statMax[0] = 77;
    std::uint8_t pending = 0;
    HistogramComputer hc;
    HistogramTickInputs in = Inputs(im, 8, true);
    // The region misses the 2 x 2 image entirely, so the 77 put in the record must survive.
    SetRegion(in, 5, 5, 9, 9);
    hc.Update(in, h, rec, pending);
    EXPECT_EQ(rec.statMax[0], 77);
    SetRegion(in, -3, 1, 8, 1);  // clipped to row 1
    hc.Update(in, h, rec, pending);
    EXPECT_EQ(rec.statMin[0], 3);
    EXPECT_EQ(rec.statMax[0], 4);
}

}  // namespace
}  // namespace nivora
