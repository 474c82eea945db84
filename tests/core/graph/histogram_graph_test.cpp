#include "analysis/histogram_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/draw/raster_patterns.h"

namespace nivora {
namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 160, 0};
constexpr Rgb kGrid{128, 128, 128};
constexpr Rgb kWhite{255, 255, 255};

using testing_support::ColumnPattern;
using testing_support::MakeRaster;
using testing_support::RowPattern;

HistogramGraphInput Sixteen(const std::vector<std::uint32_t>& counts, bool binning) {
    HistogramGraphInput in;
    in.width = 600;
    in.height = 200;
    in.levelDepth = 16;
    in.binsShown = 65536;
    in.binning = binning;
    in.groupSize = binning ? 256 : 1;
    in.series[0] = counts;
    in.tallest = 150;
    in.fullScale = 160;
    in.divisions = 8;
    in.fraction = 0.125;
    return in;
}

TEST(HistogramGraphTest, SixteenBitCurveHas255SegmentsWithBinningAnd65535Without) {
    std::vector<std::uint32_t> counts(65536, 0);
    counts[0] = 150;
    const std::vector<Point> binned = HistogramCurve(Sixteen(counts, true), counts);
    ASSERT_EQ(binned.size(), 256u);  // 255 segments
    // x(j) = trunc(trunc((j + xs / 2) * 256) * xs) + 1 with xs = 600 / 65536.
    EXPECT_EQ(binned[0], (Point{1, 200 - 185 - 2}));
    EXPECT_EQ(binned[1], (Point{3, 198}));
    EXPECT_EQ(binned[255], (Point{598, 198}));

    const std::vector<Point> plain = HistogramCurve(Sixteen(counts, false), counts);
    ASSERT_EQ(plain.size(), 65536u);      // 65,535 segments
    EXPECT_EQ(plain[0], (Point{0, 13}));  // monochrome: trunc((i + xs / 2) * xs), no + 1
    EXPECT_EQ(plain[65535].x, 599);

    // Colour without binning: trunc(trunc(i + xs / 2) * xs) + 1.
    HistogramGraphInput colour = Sixteen(counts, false);
    colour.isColour = true;
    EXPECT_EQ(HistogramCurve(colour, counts)[65535].x, 600);
    // No scale yet (tallest 0): no curve at all.
    colour.fullScale = 0;
    EXPECT_TRUE(HistogramCurve(colour, counts).empty());
}

TEST(HistogramGraphTest, GridFrameAndCurveInEightBits) {
    // W = 257 gives P = 256 and one pixel per level.
    std::vector<std::uint32_t> counts(256, 0);
    counts[100] = 150;
    HistogramGraphInput in;
    in.width = 257;
    in.height = 162;
    in.levelDepth = 8;
    in.binsShown = 256;
    in.series[0] = counts;
    in.tallest = 150;
    in.fullScale = 160;
    in.divisions = 8;
    in.fraction = 0.125;
    Raster r = MakeRaster(257, 162);
    DrawHistogramGraph(in, r);
    // Seven dotted horizontal lines at H - trunc(k * (H - 2) / 8) = 142, 122, ..., 22.
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(RowPattern(r, 162 - 20 * k, 0, 6, kGrid), "#.#.#.") << k;
    }
    EXPECT_EQ(r.Pixel(9, 141), kWhite);
    // Vertical lines at k * P / 8 = 32, 64, ...: dotted from the top, over the frame.
    EXPECT_EQ(ColumnPattern(r, 32, 0, 6, kGrid), "#.#.#.");
    EXPECT_EQ(ColumnPattern(r, 224, 1, 4, kGrid), ".#.");
    EXPECT_EQ(ColumnPattern(r, 33, 1, 4, kGrid), "...");
    // The spike: y(150) = 162 - trunc(150 * 160 / 160) - 2 = 10 at x 100 (xs = 1).
    const Rgb mono{0, 0, 200};
    EXPECT_EQ(r.Pixel(100, 10), mono);
    EXPECT_EQ(r.Pixel(99, 100), mono);  // rising segment 99 -> 100
    EXPECT_EQ(r.Pixel(50, 160), mono);  // y(0) = 160
    EXPECT_EQ(r.Pixel(0, 0), (Rgb{0, 0, 0}));
    // Without a tallest bin there are no horizontal grid lines.
    in.tallest = 0;
    in.fullScale = 0;
    in.divisions = 0;
    Raster e = MakeRaster(257, 162);
    DrawHistogramGraph(in, e);
    EXPECT_EQ(RowPattern(e, 142, 0, 6, kGrid), "......");
    EXPECT_EQ(e.Pixel(50, 160), kWhite);
}

TEST(HistogramGraphTest, LevelCursorAtZeroIsDrawnTwice) {
    std::vector<std::uint32_t> counts(256, 0);
    HistogramGraphInput in;
    in.width = 257;
    in.height = 40;
    in.levelDepth = 8;
    in.series[0] = counts;
    in.levelCursorOn = true;
    in.levelCursor = 0;
    Raster r = MakeRaster(257, 40);
    DrawHistogramGraph(in, r);
    for (int x : {0, 1}) EXPECT_EQ(ColumnPattern(r, x, 0, 40, kRed), std::string(40, '#')) << x;
    EXPECT_EQ(ColumnPattern(r, 2, 0, 40, kRed), std::string(40, '.'));

    // Elsewhere once, green while the red channel is shown.
    in.levelCursor = 128;
    in.isColour = true;
    in.selection = in.shownChannel = 1;
    in.series = {counts, counts, counts};
    r.Fill(Rgb{});
    DrawHistogramGraph(in, r);
    EXPECT_EQ(ColumnPattern(r, 128, 0, 40, kGreen), std::string(40, '#'));
    EXPECT_EQ(ColumnPattern(r, 1, 1, 39, kGreen), std::string(38, '.'));
}

TEST(HistogramGraphTest, AllThreeChannelsDrawRedOnTop) {
    std::vector<std::uint32_t> counts(256, 7);
    HistogramGraphInput in;
    in.width = 257;
    in.height = 52;
    in.levelDepth = 8;
    in.isColour = true;
    in.selection = in.shownChannel = 4;
    in.series = {counts, counts, counts};
    in.tallest = 7;
    in.fullScale = 7;
    in.divisions = 7;
    in.fraction = 1.0 / 7;
    Raster r = MakeRaster(257, 52);
    DrawHistogramGraph(in, r);
    // y(7) = 52 - 50 - 2 = 0: the flat curve runs along the top row from x 1.
    EXPECT_EQ(RowPattern(r, 0, 1, 200, kRed), std::string(199, '#'));
}

TEST(HistogramGraphTest, OneChannelOfAColourImageTakesItsSeriesAndThePenOfTheShownChannel) {
    // Blue counts 10, green 20, red 29 at H = 32 and full scale 30: rows 20, 10 and 1.
    std::vector<std::uint32_t> blue(256, 10), green(256, 20), red(256, 29);
    struct Row {
        std::uint32_t selection, shown;
        int y;
        Rgb pen;
    };
    const Row rows[] = {
        {1, 1, 1, kRed},   {2, 2, 10, kGreen}, {3, 3, 20, Rgb{0, 0, 255}},
        {0, 0, 20, kGrid},  // channel 0 of a colour image: the grey pen
        {1, 4, 1, kRed},    // "all" shown: the series' own pen
    };
    for (const Row& row : rows) {
        HistogramGraphInput in;
        in.width = 257;
        in.height = 32;
        in.levelDepth = 8;
        in.isColour = true;
        in.selection = row.selection;
        in.shownChannel = row.shown;
        in.series = {blue, green, red};
        in.tallest = 30;
        in.fullScale = 30;
        in.divisions = 1;
        in.fraction = 1.0;
        Raster r = MakeRaster(257, 32);
        DrawHistogramGraph(in, r);
        // Colour points sit at x = i + 1: the chain runs from 1 to 256, its end left out.
        EXPECT_EQ(RowPattern(r, row.y, 1, 256, row.pen), std::string(255, '#')) << row.selection;
        for (int y : {1, 10, 20}) {
            if (y == row.y) continue;
            EXPECT_EQ(r.Pixel(100, y), kWhite) << row.selection << " row " << y;
        }
    }
}

TEST(HistogramGraphTest, AxisTexts) {
    EXPECT_EQ(HistogramYStepText(20), "Y: 20 Pixels/div");
    EXPECT_EQ(HistogramYStepText(500), "Y: 500 Pixels/div");
    EXPECT_EQ(HistogramYStepText(200000), "Y: 200k Pixels/div");
    EXPECT_EQ(HistogramYStepText(1000000), "Y: 1M Pixels/div");
    struct Row {
        std::uint32_t depth;
        std::array<std::string, 4> labels;
        std::string division;
    };
    const Row rows[] = {
        {14, {"4096", "8192", "12288", "16384"}, "X: 2048 DN/div"},
        {16, {"16384", "32768", "49152", "65536"}, "X: 8192 DN/div"},
        {9, {"64", "128", "192", "256"}, "X: 32 DN/div"},
    };
    for (const Row& row : rows) {
        const HistogramXLabels got = HistogramXAxisLabels(row.depth);
        EXPECT_EQ(got.labels, row.labels) << row.depth;
        EXPECT_EQ(got.divisionText, row.division) << row.depth;
    }
    EXPECT_EQ(HistogramPlotWidth(300, 8), 299);
    EXPECT_EQ(HistogramPlotWidth(300, 12), 298);
    EXPECT_EQ(HistogramPlotWidth(300, 9), 300);
}

}  // namespace
}  // namespace nivora
