/*
 * Checks a level profile graph down to single pixels. Each test fills a ProfileGraphInput, asks
 * for the computed geometry and labels or draws into a raster, and compares the result with
 * numbers worked out by hand. Drawn rows are read back as strings in which '#' marks a pixel of
 * the wanted colour; the first column counts and the last one does not. The rasters are one row
 * taller than the input's height H, because row H under the frame is painted too.
 */
#include "analysis/profile_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/draw/raster_patterns.h"

namespace nivora {
namespace {

// Serves for two things: the level cursor and the pen of series 2. The cursor test therefore uses
// a non-colour input, whose curve is drawn in kMono.
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGrid{128, 128, 128};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kMono{0, 0, 200};

using testing_support::MakeRaster;
using testing_support::RowPattern;

TEST(ProfileGraphTest, HorizontalGridLinesAtTheEighthsOfTheLevelRange) {
    // The seven rows run from k = 1 at the bottom to k = 7 at the top. Levels 0 and full scale get
    // no grid line.
    struct Row {
        std::uint32_t depth;
        std::array<std::int32_t, 7> rows;
    };
    // H = 160: levels k * 2^n / 8 (8192, 16384, ... 57344 for 16 bits) at H - k * 20.
    const Row rows[] = {
        {16, {140, 120, 100, 80, 60, 40, 20}},
        {8, {140, 120, 100, 80, 60, 40, 20}},
        {9, {140, 120, 100, 80, 60, 40, 20}},  // drawn on the 8-bit scale
    };
    for (const Row& row : rows) {
        ProfileGraphInput in;
        in.width = 50;
        in.height = 160;
        in.levelDepth = row.depth;
        EXPECT_EQ(ProfileGridRows(in), row.rows) << row.depth;
    }
    // H = 100 does not divide evenly: 100 - trunc(8192 k * 100 / 65536).
    ProfileGraphInput odd;
    // The product is truncated before it is subtracted, so halves move the line down: k = 1 gives
    // 12.5, cut to 12, hence row 88 and not 87.
    odd.height = 100;
    odd.levelDepth = 16;
    EXPECT_EQ(ProfileGridRows(odd), (std::array<std::int32_t, 7>{88, 75, 63, 50, 38, 25, 13}));

    // Zero samples put the curve at y = 160, clear of rows 80 and 81 that are read below. The grid
    // line is dotted, with its pixels on the even columns.
    std::vector<std::uint16_t> flat(5, 0);
    ProfileGraphInput in;
    in.width = 50;
    in.height = 160;
    in.levelDepth = 16;
    in.span = 5;
    in.series[0] = flat;
    Raster r = MakeRaster(50, 161);
    DrawProfileGraph(in, r);
    EXPECT_EQ(RowPattern(r, 80, 0, 8, kGrid), "#.#.#.#.");
    EXPECT_EQ(r.Pixel(1, 81), (Rgb{235, 255, 255}));  // H background
    // Labels stand at the quarters of the range. The last one is the highest level, 65535, not
    // 65536; a depth of 11 is labelled on the 8-bit scale.
    EXPECT_EQ(ProfileYLabels(16), (std::array<std::string, 4>{"16384", "32768", "49152", "65535"}));
    EXPECT_EQ(ProfileYLabels(11), (std::array<std::string, 4>{"64", "128", "192", "255"}));
}

TEST(ProfileGraphTest, VerticalGridLinesFallOnTheSteps) {
    ProfileGraphInput in;
    in.width = 643;  // W - 3 = 640
    in.height = 100;
    in.span = 640;  // step 100, 7 divisions, fraction 100 / 639
    in.divisions = 7;
    in.fraction = 100.0 / 639;
    // N divisions have N - 1 lines between them. Line k is trunc(k * 640 * fraction): 640 * 100 /
    // 639 is 100.16, cut to 100, and k = 6 gives 600.9, cut to 600.
    EXPECT_EQ(ProfileGridColumns(in), (std::vector<std::int32_t>{100, 200, 300, 400, 500, 600}));
    in.span = 10;  // a region 10 columns wide: step 1, 9 divisions
    in.divisions = 9;
    in.fraction = 1.0 / 9;
    EXPECT_EQ(ProfileGridColumns(in).size(), 8u);
    EXPECT_EQ(ProfileGridColumns(in)[0], 71);  // trunc(640 / 9)
    // A single sample has no divisions, and the count of lines must stop at zero instead of going
    // below it.
    in.span = 1;
    in.divisions = 0;
    EXPECT_TRUE(ProfileGridColumns(in).empty());

    EXPECT_EQ(ProfileStepText(true, 100, 640), "H: 100 Pixels/div");
    // With a span of 1 the text shows 0, although the step passed in is 1.
    EXPECT_EQ(ProfileStepText(false, 1, 1), "V: 0 Pixels/div");
    // Left, top, right, bottom, with both ends inclusive. Without a region the labels fall back to
    // 0 and size - 1.
    const Region region{10, 3, 19, 40};
    EXPECT_EQ(ProfilePositionLabels(true, true, region, 640, 480),
              (std::array<std::string, 2>{"10", "19"}));
    EXPECT_EQ(ProfilePositionLabels(false, true, region, 640, 480),
              (std::array<std::string, 2>{"3", "40"}));
    EXPECT_EQ(ProfilePositionLabels(true, false, region, 640, 480),
              (std::array<std::string, 2>{"0", "639"}));
    EXPECT_EQ(ProfilePositionLabels(false, false, region, 640, 480),
              (std::array<std::string, 2>{"0", "479"}));
}

TEST(ProfileGraphTest, CurveSpansFromColumnOneToWidthMinusTwo) {
    std::vector<std::uint16_t> s{0, 255, 128, 400, 64};  // 400: above the 8-bit range
    ProfileGraphInput in;
    in.width = 43;  // xs = 40 / 4 = 10
    in.height = 256;
    in.span = 5;
    in.series[0] = s;
    // Five samples give four segments. The curve breaks at column 21: segment 1 ends there at y =
    // 128, but segment 2 starts at y = 0 because its other end, 400, is out of range. Segment 3 is
    // flattened for the same reason, even though its own end sample is 64.
    const std::vector<Segment> curve = ProfileCurve(in, s);
    ASSERT_EQ(curve.size(), 4u);
    EXPECT_EQ(curve[0].from, (Point{1, 256}));
    EXPECT_EQ(curve[0].to, (Point{11, 1}));
    EXPECT_EQ(curve[1].to, (Point{21, 128}));
    // Either end above the top: the segment runs along y = 0.
    EXPECT_EQ(curve[2].from, (Point{21, 0}));
    EXPECT_EQ(curve[2].to, (Point{31, 0}));
    EXPECT_EQ(curve[3].from, (Point{31, 0}));
    EXPECT_EQ(curve[3].to, (Point{41, 0}));
    Raster r = MakeRaster(43, 257);
    DrawProfileGraph(in, r);
    // A segment leaves out its end pixel, so columns 21 to 40 are painted and 41 is not.
    EXPECT_EQ(RowPattern(r, 0, 20, 42, kMono), ".####################.");

    // One entry: a flat line from x 0 to W - 3 at that sample's height.
    in.span = 1;
    const std::vector<Segment> one = ProfileCurve(in, s);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].from, (Point{0, 256 - 0}));
    std::vector<std::uint16_t> single{100};
    in.series[0] = single;
    // Wipes the first drawing, so that the pattern can only come from this call.
    r.Fill(Rgb{});
    DrawProfileGraph(in, r);
    EXPECT_EQ(RowPattern(r, 156, 0, 43, kMono), std::string(40, '#') + "...");
}

TEST(ProfileGraphTest, CursorAtLevelZeroOwnsTheLineUnderTheFrame) {
    // 200 puts the curve at y = 64 - 50 = 14, away from both rows under test.
    std::vector<std::uint16_t> s(3, 200);
    ProfileGraphInput in;
    in.width = 20;
    in.height = 64;
    in.span = 3;
    in.series[0] = s;
    in.levelCursorOn = true;
    in.levelCursor = 0;
    Raster r = MakeRaster(20, 65);
    DrawProfileGraph(in, r);
    EXPECT_EQ(RowPattern(r, 64, 0, 20, kRed), std::string(20, '#'));
    in.levelCursorOn = false;
    // Draws over the same raster on purpose: the red line from the previous call has to be painted
    // over in white.
    DrawProfileGraph(in, r);
    EXPECT_EQ(RowPattern(r, 64, 0, 20, kWhite), std::string(20, '#'));
    // Level 128 at H = 64 (ys = 1/4): row 32, the row under the frame stays white.
    in.levelCursorOn = true;
    in.levelCursor = 128;
    DrawProfileGraph(in, r);
    // Columns 0 and 19 are left out of the pattern here.
    EXPECT_EQ(RowPattern(r, 32, 1, 19, kRed), std::string(18, '#'));
    EXPECT_EQ(RowPattern(r, 64, 0, 20, kWhite), std::string(20, '#'));
}

TEST(ProfileGraphTest, ColourSeriesAndTheirPens) {
    std::vector<std::uint16_t> low(3, 64), mid(3, 128), high(3, 192);
    struct Row {
        std::uint32_t selection;
        std::int32_t y;
        Rgb pen;
    };
    // Series 0 blue at 64, 1 green at 128, 2 red at 192 (H = 256: y = 256 - v).
    const Row rows[] = {
        {2, 128, {0, 160, 0}},
        {3, 192, {0, 0, 255}},
        {1, 64, kRed},
        {0, 64, kRed},
    };
    for (const Row& row : rows) {
        ProfileGraphInput in;
        in.width = 13;
        in.height = 256;
        in.span = 3;
        in.isColour = true;
        in.selection = row.selection;
        in.series = {low, mid, high};
        Raster r = MakeRaster(13, 257);
        DrawProfileGraph(in, r);
        EXPECT_EQ(RowPattern(r, row.y, 1, 11, row.pen), std::string(10, '#')) << row.selection;
    }
    // All three: where the curves cross, red lies on top.
    ProfileGraphInput in;
    in.width = 13;
    in.height = 256;
    in.span = 3;
    in.isColour = true;
    in.selection = 4;
    // Equal series put all three curves on the same pixels, so the colour found tells which was
    // drawn last.
    in.series = {mid, mid, mid};
    Raster r = MakeRaster(13, 257);
    DrawProfileGraph(in, r);
    EXPECT_EQ(RowPattern(r, 128, 1, 11, kRed), std::string(10, '#'));
}

}  // namespace
}  // namespace nivora
