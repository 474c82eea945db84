// The aid figures are counted in the background: absent until the first count is taken,
// then always those of one input, the last counted, while a newer one is on its way.
#include <gtest/gtest.h>

#include "analysis/aid_figures.h"
#include "core/analysis/manual_runner.h"

namespace nivora {
namespace {

TEST(AidFiguresTest, TakenAtTheTickAfterTheBackgroundCountForOneInputAtATime) {
    // 5 x 4 mono, 8-bit: two clipped pixels, one of them inside the region.
    PixelBuffer px(20, 10);
    px[0] = 255;
    px[2 * 5 + 2] = 255;
    auto owned = std::make_unique<testing_support::ManualRunner>();
    testing_support::ManualRunner& runner = *owned;
    AidFigureAnalysis figures(std::move(owned));

    AidFigureInputs whole{&px, 5, 4, false, false, {}, 255};
    EXPECT_FALSE(figures.Update(whole));
    EXPECT_FALSE(figures.Figures().has_value());
    EXPECT_TRUE(runner.Started());
    runner.Finish();
    EXPECT_TRUE(figures.Update(whole));
    ASSERT_TRUE(figures.Figures().has_value());
    EXPECT_EQ(figures.Figures()->saturation.top, 2u);
    EXPECT_EQ(figures.Figures()->saturation.pixels, 20u);
    EXPECT_TRUE(figures.Shows(whole));
    EXPECT_FALSE(figures.Update(whole));  // nothing new asked, nothing taken
    EXPECT_FALSE(runner.Started());

    // A region: the whole image's figures stay until the region's are in.
    AidFigureInputs region = whole;
    region.regionOn = true;
    region.region = {1, 1, 3, 3};
    EXPECT_FALSE(figures.Update(region));
    EXPECT_EQ(figures.Figures()->saturation.pixels, 20u);
    runner.Finish();
    EXPECT_TRUE(figures.Update(region));
    EXPECT_EQ(figures.Figures()->saturation.top, 1u);
    EXPECT_EQ(figures.Figures()->saturation.pixels, 9u);
    ASSERT_TRUE(figures.Figures()->focus.has_value());
    // Inner pixel (2, 2) holds 255 among 10s: L = 4 * 245, a single value, no variance.
    EXPECT_DOUBLE_EQ(*figures.Figures()->focus, 0.0);
}

}  // namespace
}  // namespace nivora
