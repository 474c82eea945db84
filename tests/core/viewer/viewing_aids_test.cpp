// The viewing aids' own logic: the top of the valid range, the saturation counts, the focus
// figure, the source pixels a canvas pixel's mark reads, the loupe's layout and its texts.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "viewer/aids/aid_texts.h"
#include "viewer/aids/loupe_layout.h"
#include "viewer/aids/pseudo_colour.h"
#include "viewstate/aids/focus_measure.h"
#include "viewstate/aids/saturation_marks.h"

namespace nivora {
namespace {

TEST(ViewingAidsTest, TopOfTheValidRange) {
    const struct {
        std::uint32_t depth;
        std::uint16_t top;
    } rows[] = {{8, 255}, {10, 1023}, {12, 4095}, {14, 16383}, {16, 65535}, {11, 2047},
                {0, 65535}, {17, 65535}};
    for (const auto& r : rows) EXPECT_EQ(SaturationTop(r.depth), r.top) << r.depth;
}

TEST(ViewingAidsTest, CountsAnyChannelAtTheTopOrAtZeroInTheRegion) {
    // 4 x 3 colour pixels, B, G, R: a pixel with one channel at the top and another at 0
    // counts as clipped only.
    std::vector<std::uint16_t> px(4 * 3 * 3, 100);
    auto at = [&](int x, int y, int c) -> std::uint16_t& { return px[(y * 4 + x) * 3 + c]; };
    at(0, 0, 2) = 4095;              // red clipped
    at(3, 0, 0) = 4095;              // blue clipped
    at(1, 1, 1) = 0;                 // green empty
    at(2, 2, 0) = 4095, at(2, 2, 1) = 0;  // both: clipped
    const SampleFrame f{px, 4, 3, true};
    const SaturationCount all = CountSaturation(f, 4095);
    EXPECT_EQ(all.top, 3u);
    EXPECT_EQ(all.zero, 1u);
    EXPECT_EQ(all.pixels, 12u);
    // Corners in either order, cut to the image.
    const Region region{5, 2, 1, 1};
    const SaturationCount part = CountSaturation(f, 4095, &region);
    EXPECT_EQ(part.pixels, 6u);
    EXPECT_EQ(part.top, 1u);
    EXPECT_EQ(part.zero, 1u);
    const Region outside{7, 7, 9, 9};
    EXPECT_EQ(CountSaturation(f, 4095, &outside).pixels, 0u);
    // A buffer that does not hold the frame counts nothing.
    EXPECT_EQ(CountSaturation(SampleFrame{px, 5, 3, true}, 4095).pixels, 0u);
}

TEST(ViewingAidsTest, FocusIsTheVarianceOfTheLaplacianOfInnerPixels) {
    // Inner pixels (1, 1) and (2, 1): L = 32 and -8, so the variance is 400.
    std::vector<std::uint16_t> mono{0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0};
    EXPECT_DOUBLE_EQ(*FocusMeasure({mono, 4, 3, false}), 400.0);
    // Colour takes the mean of the channels: the same picture in all three, or in blue only.
    std::vector<std::uint16_t> grey(36), blue(36);
    for (int i = 0; i < 12; ++i) {
        grey[3 * i] = grey[3 * i + 1] = grey[3 * i + 2] = mono[i];
        blue[3 * i] = mono[i];
    }
    EXPECT_DOUBLE_EQ(*FocusMeasure({grey, 4, 3, true}), 400.0);
    EXPECT_NEAR(*FocusMeasure({blue, 4, 3, true}), 400.0 / 9.0, 1e-9);
    // A region must leave an inner pixel; a flat one has no variance.
    const Region thin{0, 0, 3, 1};
    EXPECT_FALSE(FocusMeasure({mono, 4, 3, false}, &thin).has_value());
    const std::vector<std::uint16_t> flat(12, 4095);
    EXPECT_DOUBLE_EQ(*FocusMeasure({flat, 4, 3, false}), 0.0);
}

TEST(ViewingAidsTest, FocusFallsAsThePictureBlurs) {
    constexpr int kW = 64, kH = 48;
    std::mt19937 random(3);
    std::vector<std::uint16_t> sharp(kW * kH), blurred(kW * kH);
    for (auto& v : sharp) v = static_cast<std::uint16_t>(random() % 4096);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            int sum = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (x + dx >= 0 && x + dx < kW && y + dy >= 0 && y + dy < kH)
                        sum += sharp[(y + dy) * kW + x + dx], ++n;
            blurred[y * kW + x] = static_cast<std::uint16_t>(sum / n);
        }
    }
    const double a = *FocusMeasure({sharp, kW, kH, false});
    const double b = *FocusMeasure({blurred, kW, kH, false});
    EXPECT_GT(a, 10 * b);
    // Large enough to be split across threads: the same figure as a direct sum.
    constexpr int kBig = 700;
    std::vector<std::uint16_t> big(kBig * kBig);
    for (auto& v : big) v = static_cast<std::uint16_t>(random());
    long double s = 0, s2 = 0;
    for (int y = 1; y < kBig - 1; ++y) {
        for (int x = 1; x < kBig - 1; ++x) {
            const long double l = 4.0L * big[y * kBig + x] - big[y * kBig + x - 1] -
                                  big[y * kBig + x + 1] - big[(y - 1) * kBig + x] -
                                  big[(y + 1) * kBig + x];
            s += l;
            s2 += l * l;
        }
    }
    const long double n = (kBig - 2.0L) * (kBig - 2.0L);
    const double direct = static_cast<double>(s2 / n - (s / n) * (s / n));
    EXPECT_NEAR(*FocusMeasure({big, kBig, kBig, false}), direct, direct * 1e-12);
}

TEST(ViewingAidsTest, MarkSpansReadWhatTheStretchReads) {
    // Shrinking 5 to 3: [0, 2), [1, 4), [3, 5): every source index the average touches.
    // Spans as first * 10 + count.
    auto codes = [](const std::vector<MarkSpan>& spans) {
        std::vector<int> c;
        for (const MarkSpan& s : spans) c.push_back(s.first * 10 + s.count);
        return c;
    };
    EXPECT_EQ(codes(MarkSpans(5, 3, 0, 3)), (std::vector<int>{2, 13, 32}));
    // Enlarging 3 to 7 from target index 2: the source under each target centre.
    EXPECT_EQ(codes(MarkSpans(3, 7, 2, 7)), (std::vector<int>{11, 11, 11, 21, 21}));
    EXPECT_TRUE(MarkSpans(0, 3, 0, 3).empty());
}

TEST(ViewingAidsTest, ShrunkMarksKeepASingleClippedPixelVisible) {
    // 8 x 8 samples shown at 2 x 2: one clipped pixel in the top-left quarter, a few empty
    // ones in the bottom-right quarter.
    std::vector<std::uint16_t> px(64, 500);
    px[1 * 8 + 2] = 255;
    px[6 * 8 + 5] = 0;
    SaturationMarks marks;
    marks.Set({px, 8, 8, false}, 255);
    auto raster = Raster::Create(3, 3);
    ASSERT_TRUE(raster.has_value());
    raster->Fill({7, 7, 7});
    marks.Paint(8, 8, 2, 2, *raster);
    EXPECT_EQ(raster->Pixel(0, 0), kSaturatedColour);
    EXPECT_EQ(raster->Pixel(1, 0), (Rgb{7, 7, 7}));
    EXPECT_EQ(raster->Pixel(1, 1), kEmptyColour);
    EXPECT_EQ(raster->Pixel(2, 2), (Rgb{7, 7, 7}));  // beyond the picture
    // Painted again from what it kept, for a raster that covers only part of the canvas.
    auto part = Raster::Create(1, 1, {1, 1});
    marks.Paint(8, 8, 2, 2, *part);
    EXPECT_EQ(part->Pixel(1, 1), kEmptyColour);
}

TEST(ViewingAidsTest, TablesAndTheirEnds) {
    EXPECT_FALSE(PaletteOf(PseudoColour::Grey).has_value());
    const GreyPalette hilo = *PaletteOf(PseudoColour::HiLo);
    EXPECT_EQ(UnpackRgb(hilo[0]), (Rgb{0, 0, 255}));
    EXPECT_EQ(UnpackRgb(hilo[1]), (Rgb{1, 1, 1}));
    EXPECT_EQ(UnpackRgb(hilo[254]), (Rgb{254, 254, 254}));
    EXPECT_EQ(UnpackRgb(hilo[255]), (Rgb{255, 0, 0}));
    EXPECT_EQ(UnpackRgb((*PaletteOf(PseudoColour::Inferno))[255]), kInfernoTable[255]);
    EXPECT_EQ(UnpackRgb((*PaletteOf(PseudoColour::Viridis))[0]), kViridisTable[0]);
}

TEST(ViewingAidsTest, CaptionTexts) {
    EXPECT_EQ(SaturationText({673, 0, 10201}), "sat 673 (6.6 %)");
    EXPECT_EQ(SaturationText({0, 5, 0}), "sat 0 (0.0 %)");
    EXPECT_EQ(FocusText(1523.44), "focus 1523.4");
    EXPECT_EQ(FocusText(std::nullopt), "focus -");
    EXPECT_EQ(AidCaptionSuffix({1, 0, 4}, 2.0), "  sat 1 (25.0 %)  focus 2.0");
}

// A 12-bit monochrome frame of 40 x 30 with value x + 100 y, shown as x + y grey.
struct LoupeFixture {
    std::vector<std::uint16_t> samples;
    DisplayImage picture;
    LoupeFixture(bool colour = false) {
        const int planes = colour ? 3 : 1;
        samples.resize(40 * 30 * planes);
        picture.width = 40;
        picture.height = 30;
        picture.channels = planes;
        picture.stride = 40 * planes;
        picture.bottomUp = false;
        picture.bytes.resize(picture.stride * 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                for (int c = 0; c < planes; ++c) {
                    samples[(y * 40 + x) * planes + c] = static_cast<std::uint16_t>(x + 100 * y + c);
                    picture.bytes[(y * 40 + x) * planes + c] = static_cast<std::uint8_t>(x + y);
                }
    }
    LoupeSource Source(bool colour = false) const {
        LoupeSource s;
        s.frame = {samples, 40, 30, colour};
        s.picture = &picture;
        s.top = 4095;
        return s;
    }
};

TEST(ViewingAidsTest, LoupeCellsAroundTheCentreWithTheirValues) {
    LoupeFixture fx;
    fx.picture.bytes[29 * 40 + 3] = 200;  // a light pixel right of the centre
    const auto layout = LayoutLoupe(fx.Source(), 15, 2, 29, 652, 652);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->cellSize, 43);                      // (652 - 1) / 15
    EXPECT_EQ(layout->grid, (Rect{3, 3, 649, 649}));      // 15 x 43 + 1, centred
    ASSERT_EQ(layout->cells.size(), 225u);
    const LoupeCell& centre = layout->Centre();
    EXPECT_EQ(centre.imageX, 2);
    EXPECT_EQ(centre.imageY, 29);
    EXPECT_EQ(centre.box, (Rect{3 + 1 + 7 * 43, 3 + 1 + 7 * 43, 3 + 8 * 43, 3 + 8 * 43}));
    EXPECT_EQ(centre.lines, (std::vector<std::string>{"2902"}));
    EXPECT_EQ(centre.face, (Rgb{31, 31, 31}));
    EXPECT_EQ(centre.ink, kLoupeLightInk);
    EXPECT_EQ(layout->cells[225 / 2 + 1].ink, kLoupeDarkInk);
    // The cells left of column 0 and below row 29 are outside the image and carry no value.
    const LoupeCell& corner = layout->cells.front();  // (-5, 22)
    EXPECT_FALSE(corner.inside);
    EXPECT_TRUE(corner.lines.empty());
    EXPECT_FALSE(layout->cells.back().inside);
    EXPECT_TRUE(layout->cells[5].inside);  // column 0, row 22
    EXPECT_EQ(layout->cells[5].lines, (std::vector<std::string>{"2200"}));
    // Four digits of 3 x 5 cells at scale 2 fill 30 of the 42 inner pixels.
    EXPECT_EQ(layout->textScale, 2);

    // Even or empty grids and surfaces too small have no layout.
    EXPECT_FALSE(LayoutLoupe(fx.Source(), 14, 2, 2, 652, 652).has_value());
    EXPECT_FALSE(LayoutLoupe(fx.Source(), 31, 2, 2, 60, 60).has_value());
}

TEST(ViewingAidsTest, LoupeColourCellsShowRGBOnThreeLinesInTheShownColours) {
    const LoupeFixture fx(true);
    LoupeSource src = fx.Source(true);
    const auto layout = LayoutLoupe(src, 31, 10, 10, 652, 652);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->cellSize, 21);
    EXPECT_EQ(layout->textScale, 1);  // five digits need 19 of the 20 inner pixels
    // B, G, R samples are 1010, 1011, 1012: lines R, G, B.
    EXPECT_EQ(layout->Centre().lines, (std::vector<std::string>{"1012", "1011", "1010"}));
    EXPECT_EQ(layout->Centre().face, (Rgb{20, 20, 20}));

    // With the marks on a clipped pixel shows red, with white digits; a table colours grey.
    std::vector<std::uint16_t> clipped = fx.samples;
    clipped[(10 * 40 + 10) * 3 + 1] = 4095;
    src.frame.pixels = clipped;
    src.marks = true;
    const auto marked = LayoutLoupe(src, 31, 10, 10, 652, 652);
    EXPECT_EQ(marked->Centre().face, kSaturatedColour);
    EXPECT_EQ(marked->Centre().ink, kLoupeLightInk);
    const LoupeFixture mono;
    LoupeSource grey = mono.Source();
    const GreyPalette hilo = *PaletteOf(PseudoColour::HiLo);
    grey.palette = &hilo;
    EXPECT_EQ(LayoutLoupe(grey, 9, 0, 0, 300, 300)->Centre().face, kEmptyColour);

    // Painted: the centre outline on the grid lines, the digits in the cells' ink.
    auto raster = Raster::Create(652, 652);
    PaintLoupe(*layout, *raster);
    const Rect& box = layout->Centre().box;
    EXPECT_EQ(raster->Pixel(box.left - 1, box.top - 1), (Rgb{255, 255, 0}));
    EXPECT_EQ(raster->Pixel(box.left, box.top), (Rgb{20, 20, 20}));
    int ink = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) ink += raster->Pixel(x, y) == kLoupeLightInk;
    EXPECT_GT(ink, 30);
}

}  // namespace
}  // namespace nivora
