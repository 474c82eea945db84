/*
 * Checks which samples a horizontal or vertical profile line copies out of an image.
 * SampleProfiles writes horizontal lines to arrays 0 to 2 and vertical ones to 3 to 5, limited to
 * the region when it is on.
 */
#include "analysis/profile_sampling.h"

#include <gtest/gtest.h>

namespace nivora {
namespace {

PixelBuffer Numbered(int w, int h, int planes) {
    PixelBuffer p(static_cast<std::size_t>(w) * h * planes);
    // Each sample holds its own index, so an expected value is simply the offset of the sample
    // that should be read.
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint16_t>(i % 65536);
    return p;
}

TEST(ProfileSampling, Spans) {
    struct Row {
        ProfileDirection d;
        bool on;
        std::uint16_t n, start;
    };
    const ProfileRegion region{true, 10, 100, 19, 199};
    const Row rows[] = {
        {ProfileDirection::Horizontal, false, 640, 0},
        {ProfileDirection::Vertical, false, 480, 0},
        {ProfileDirection::Horizontal, true, 10, 10},
        {ProfileDirection::Vertical, true, 100, 100},
    };
    for (const Row& r : rows) {
        ProfileRegion reg = region;
        reg.regionOn = r.on;
        // Both ends of the region count: columns 10 to 19 give 10 samples starting at 10.
        const ProfileSpan s = ProfileSpanOf(r.d, reg, 640, 480);
        EXPECT_EQ(s.count, r.n);
        EXPECT_EQ(s.start, r.start);
    }
}

TEST(ProfileSampling, MonochromeLinesOverTheRegion) {
    const PixelBuffer px = Numbered(40, 30, 1);
    ProfileArrays a = MakeProfileArrays();
    ProfileTickInputs in{&px, 40, 30, false, {true, 10, 5, 19, 25}, true, true, 7, 12, 0, 0};
    SampleProfiles(in, a);
    // Row 7 is read from column 10 on, so the first value is 7 * 40 + 10 = 290.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(a[0][k], 7 * 40 + 10 + k);
    EXPECT_EQ(a[0][10], 0);
    for (int k = 0; k < 21; ++k) EXPECT_EQ(a[3][k], (5 + k) * 40 + 12);
    EXPECT_EQ(a[3][21], 0);
}

// A single-channel H window refreshes only its plane; an all-channel V window all three.
TEST(ProfileSampling, ColourSelectionsFillOnlyTheirArrays) {
    const PixelBuffer px = Numbered(8, 6, 3);
    ProfileArrays a = MakeProfileArrays();
    // The marks reveal any array that a selection should have left alone.
    for (auto& v : a) v[0] = 9999;
    ProfileTickInputs in{&px, 8, 6, true, {}, true, true, 2, 5, 2, 4};
    SampleProfiles(in, a);
    EXPECT_EQ(a[0][0], 9999);
    EXPECT_EQ(a[2][0], 9999);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(a[1][k], (2 * 8 + k) * 3 + 1);
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 6; ++k) EXPECT_EQ(a[3 + c][k], (k * 8 + 5) * 3 + c);
    // Selection 1 reads the red plane.
    in.hSelection = 1;
    in.vProfileOpen = false;
    SampleProfiles(in, a);
    EXPECT_EQ(a[2][3], (2 * 8 + 3) * 3 + 2);
}

TEST(ProfileSampling, LinesOutsideTheImageAreNotRead) {
    const PixelBuffer px = Numbered(4, 4, 1);
    ProfileArrays a = MakeProfileArrays();
    // Row 9 and column 9 both miss the 4 x 4 image, so the arrays keep their zeros.
    ProfileTickInputs in{&px, 4, 4, false, {true, 2, 0, 9, 3}, true, true, 9, 9, 0, 0};
    SampleProfiles(in, a);
    EXPECT_EQ(a[0][0], 0);
    EXPECT_EQ(a[3][0], 0);
}

}  // namespace
}  // namespace nivora
