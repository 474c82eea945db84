#include "viewer/contrast_stretch.h"

#include <gtest/gtest.h>

#include <vector>

namespace nivora {
namespace {

TEST(ContrastStretch, ValuesRunLinearlyFromLowToHigh) {
    const SampleRange r{100, 4095};
    struct Row {
        std::uint16_t sample;
        std::uint8_t shown;
    };
    const Row rows[] = {
        {0, 0},      {99, 0},      {100, 0},
        {4095, 255}, {65535, 255}, {2097, 127},  // 1997 * 255 / 3995 = 127.47
        {2098, 128},                             // 127.54 rounds up
        {108, 1},                                // 8 * 255 / 3995 = 0.51
        {107, 0},
    };
    for (const Row& row : rows) EXPECT_EQ(StretchedValue(row.sample, r), row.shown) << row.sample;
    EXPECT_EQ(StretchedValue(7, {7, 7}), 0);
    EXPECT_EQ(StretchedValue(0, {0, 1}), 0);
    EXPECT_EQ(StretchedValue(1, {0, 1}), 255);
}

TEST(ContrastStretch, RangeOfTheImageOrOfTheRegionCutToIt) {
    // 4 x 3 monochrome, row-major: the region's corner pixels are the extremes inside it.
    const std::vector<std::uint16_t> mono = {
        50, 60, 70,   80,  //
        90, 10, 20,   30,  //
        40, 55, 4000, 5,
    };
    EXPECT_EQ(StretchRange(mono, 4, 3, false), (SampleRange{5, 4000}));
    const Region inner{1, 0, 2, 1};
    EXPECT_EQ(StretchRange(mono, 4, 3, false, &inner), (SampleRange{10, 70}));
    const Region swapped{2, 1, 1, 0};  // corners in the other order
    EXPECT_EQ(StretchRange(mono, 4, 3, false, &swapped), (SampleRange{10, 70}));
    const Region beyond{2, 2, 9, 9};  // cut to the image
    EXPECT_EQ(StretchRange(mono, 4, 3, false, &beyond), (SampleRange{5, 4000}));
    const Region outside{5, 0, 8, 2};
    EXPECT_EQ(StretchRange(mono, 4, 3, false, &outside), std::nullopt);
    EXPECT_EQ(StretchRange(mono, 4, 2, false), std::nullopt);  // buffer of another size
    EXPECT_EQ(StretchRange({}, 0, 0, false), std::nullopt);

    // Colour: every channel counts.
    const std::vector<std::uint16_t> colour = {200, 3, 90, 100, 100, 700};  // 2 x 1, B G R
    EXPECT_EQ(StretchRange(colour, 2, 1, true), (SampleRange{3, 700}));
}

// A 3 x 2 canvas picture as the display bitmap holds it: bottom-up rows padded to 12 bytes.
DisplayImage Picture3x2(std::uint8_t fill) {
    DisplayImage image;
    image.width = 3;
    image.height = 2;
    image.stride = 12;
    image.bottomUp = true;
    image.bytes.assign(24, fill);
    return image;
}

TEST(ContrastStretch, PictureIsRewrittenInItsOwnRowOrderAndPadding) {
    // Low-bit 12-bit samples: top row dark, bottom row bright.
    const std::vector<std::uint16_t> mono = {100, 2098, 4095, 0, 4095, 100};
    DisplayImage image = Picture3x2(7);
    ASSERT_TRUE(StretchDisplayImage(mono, 3, 2, false, {100, 4095}, image));
    const std::vector<std::uint8_t> expected = {
        // stored first: the bottom image row (0, 4095, 100), then 3 padding bytes
        0, 0, 0, 255, 255, 255, 0, 0, 0, 7, 7, 7,
        // then the top row (100, 2098, 4095)
        0, 0, 0, 128, 128, 128, 255, 255, 255, 7, 7, 7};
    EXPECT_EQ(image.bytes, expected);

    // Colour keeps B, G, R; a top-down picture is written top row first.
    const std::vector<std::uint16_t> colour = {0,  10, 20, 20, 10, 0, 5,  5, 5,
                                               20, 20, 20, 0,  0,  0, 10, 0, 20};
    DisplayImage topDown = Picture3x2(7);
    topDown.bottomUp = false;
    ASSERT_TRUE(StretchDisplayImage(colour, 3, 2, true, {0, 20}, topDown));
    const std::vector<std::uint8_t> expectedColour = {
        0,   128, 255, 255, 128, 0, 64,  64, 64,  7, 7, 7,  //
        255, 255, 255, 0,   0,   0, 128, 0,  255, 7, 7, 7};
    EXPECT_EQ(topDown.bytes, expectedColour);
}

TEST(ContrastStretch, NothingIsWrittenWithoutARangeOrForAnotherSize) {
    const std::vector<std::uint16_t> mono(6, 300);
    DisplayImage image = Picture3x2(7);
    EXPECT_FALSE(StretchDisplayImage(mono, 3, 2, false, {300, 300}, image));
    EXPECT_FALSE(StretchDisplayImage(mono, 2, 3, false, {0, 400}, image));
    EXPECT_FALSE(StretchDisplayImage(mono, 3, 2, true, {0, 400}, image));  // too few samples
    DisplayImage empty;
    EXPECT_FALSE(StretchDisplayImage(mono, 3, 2, false, {0, 400}, empty));
    EXPECT_EQ(image.bytes, std::vector<std::uint8_t>(24, 7));
}

TEST(ContrastStretch, ViewScansAgainOnlyWhenItsInputsChange) {
    // 4 x 1: the region (1..2) holds 20 and 30, the whole image 0 to 90.
    std::vector<std::uint16_t> mono = {0, 20, 30, 90};
    const Region region{1, 0, 2, 0};
    ContrastView view;
    auto step = [&](bool regionOn) { return view.Update(mono, 4, 1, false, regionOn, region); };
    using R = ContrastRepaint;

    EXPECT_FALSE(view.On());
    EXPECT_EQ(step(false).repaint, R::None);  // off from the start: the plain picture stays
    view.Toggle();
    ContrastStep s = step(false);
    EXPECT_EQ(s.repaint, R::Stretch);
    EXPECT_EQ(s.range, (SampleRange{0, 90}));
    EXPECT_EQ(step(false).repaint, R::None);
    s = step(true);  // the region's range from now on
    EXPECT_EQ(s.repaint, R::Stretch);
    EXPECT_EQ(s.range, (SampleRange{20, 30}));

    // Unchanged inputs are not scanned again, so a change of the samples alone shows only
    // when an input changes.
    mono[1] = 25;
    EXPECT_EQ(step(true).repaint, R::None);
    const Region same{2, 0, 1, 0};  // another region with the same range
    mono[1] = 20;
    EXPECT_EQ(view.Update(mono, 4, 1, false, true, same).repaint, R::None);

    view.Toggle();
    EXPECT_EQ(step(true).repaint, R::Plain);
    EXPECT_EQ(step(false).repaint, R::None);

    // A region of one value has nothing to stretch: the plain picture.
    const Region flat{1, 0, 1, 0};
    view.Toggle();
    EXPECT_EQ(view.Update(mono, 4, 1, false, true, flat).repaint, R::None);
    EXPECT_EQ(step(true).repaint, R::Stretch);
    EXPECT_EQ(view.Update(mono, 4, 1, false, true, flat).repaint, R::Plain);

    // After a failed stretch the picture counts as plain: the next change stretches again.
    EXPECT_EQ(step(false).repaint, R::Stretch);
    view.StretchFailed();
    EXPECT_EQ(step(true).repaint, R::Stretch);
}

}  // namespace
}  // namespace nivora
