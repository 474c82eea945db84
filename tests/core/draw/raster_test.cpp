#include "platform/draw/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/draw/raster_patterns.h"

namespace nivora {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

using testing_support::ColumnPattern;
using testing_support::MakeRaster;
using testing_support::RowPattern;

TEST(RasterTest, CreateRejectsBadSizesAndStartsBlack) {
    EXPECT_FALSE(Raster::Create(-1, 4).has_value());
    EXPECT_FALSE(Raster::Create(65536, 65536).has_value());  // over the limit: nothing allocated
    Raster r = MakeRaster(3, 2, {10, 20});
    EXPECT_EQ(r.Bounds(), (Rect{10, 20, 13, 22}));
    EXPECT_EQ(r.Row(1)[2], PackRgb(kBlack));
    EXPECT_EQ(UnpackRgb(PackRgb(Rgb{1, 2, 3})), (Rgb{1, 2, 3}));
    EXPECT_EQ(PackRgb(Rgb{0x12, 0x34, 0x56}), 0xFF123456u);
}

TEST(RasterTest, OperationsTakeCanvasCoordinatesAndClip) {
    // A 6 x 4 window onto the canvas at (100, 50).
    Raster r = MakeRaster(6, 4, {100, 50});
    r.FillRect({98, 51, 102, 100}, kWhite);  // reaches beyond the left and bottom edges
    EXPECT_EQ(RowPattern(r, 50, 100, 106, kWhite), "......");
    for (int y = 51; y < 54; ++y) EXPECT_EQ(RowPattern(r, y, 100, 106, kWhite), "##....");
    EXPECT_EQ(r.Row(1)[0], PackRgb(kWhite));  // canvas (100, 51) is raster (0, 1)
    EXPECT_EQ(r.Pixel(99, 51), kBlack);       // outside the raster

    // A line from far outside is clipped without shifting it.
    const Rgb red{255, 0, 0};
    r.Line({-100000, 52}, {100000, 52}, Pen{PenStyle::Solid, red});
    EXPECT_EQ(RowPattern(r, 52, 100, 106, red), "######");
    const Rgb blue{0, 0, 255};
    r.Line({103, -5}, {103, 52}, Pen{PenStyle::Solid, blue});
    EXPECT_EQ(ColumnPattern(r, 103, 50, 54, blue), "##..");  // stops before its end point
}

TEST(RasterTest, LinesLeaveOutTheirEndPoint) {
    Raster r = MakeRaster(8, 8);
    const Rgb c{9, 9, 9};
    r.SetPen(Pen{PenStyle::Solid, c});
    r.MoveTo(1, 2);
    r.LineTo(5, 2);
    r.LineTo(5, 6);  // continues from (5, 2): that pixel is painted now
    EXPECT_EQ(RowPattern(r, 2, 0, 8, c), ".#####..");
    EXPECT_EQ(ColumnPattern(r, 5, 0, 8, c), "..####..");
    EXPECT_EQ(r.CurrentPosition(), (Point{5, 6}));
    // Backwards, and a zero-length line paints nothing.
    r.Line({7, 7}, {3, 7}, Pen{PenStyle::Solid, c});
    r.Line({0, 0}, {0, 0}, Pen{PenStyle::Solid, c});
    EXPECT_EQ(RowPattern(r, 7, 0, 8, c), "....####");
    EXPECT_EQ(r.Pixel(0, 0), kBlack);
    // A diagonal steps one pixel per column.
    r.Fill(kBlack);
    r.Line({0, 0}, {4, 2}, Pen{PenStyle::Solid, c});
    EXPECT_EQ(RowPattern(r, 0, 0, 5, c), "#....");
    EXPECT_EQ(RowPattern(r, 1, 0, 5, c), ".##..");
    EXPECT_EQ(RowPattern(r, 2, 0, 5, c), "...#.");
}

TEST(RasterTest, DottedPenAlternatesPixelsFromTheLineStart) {
    const Pen dot{PenStyle::Dot, kWhite};
    Raster r = MakeRaster(9, 9);
    r.Line({0, 1}, {9, 1}, dot);
    r.Line({2, 8}, {2, 0}, dot);  // upwards: counted from its own start at the bottom
    EXPECT_EQ(RowPattern(r, 1, 0, 9, kWhite), "#.#.#.#.#");
    EXPECT_EQ(ColumnPattern(r, 2, 0, 9, kWhite), ".##.#.#.#");  // row 1 is the H line's
    // The pattern stays anchored to the start when the raster is a window further along.
    Raster w = MakeRaster(4, 1, {5, 1});
    w.Line({0, 1}, {9, 1}, dot);
    EXPECT_EQ(RowPattern(w, 1, 5, 9, kWhite), ".#.#");
}

TEST(RasterTest, RectangleOutlinesItsBorderPixelsAndFillsWithTheBrush) {
    const Rgb pen{1, 2, 3};
    const Rgb brush{7, 7, 7};
    Raster r = MakeRaster(8, 6);
    r.Rectangle({1, 1, 6, 5}, Pen{PenStyle::Solid, pen}, std::nullopt);
    EXPECT_EQ(RowPattern(r, 1, 0, 8, pen), ".#####..");
    EXPECT_EQ(RowPattern(r, 2, 0, 8, pen), ".#...#..");
    EXPECT_EQ(RowPattern(r, 4, 0, 8, pen), ".#####..");
    EXPECT_EQ(RowPattern(r, 5, 0, 8, pen), "........");
    EXPECT_EQ(r.Pixel(3, 3), kBlack);  // null brush leaves the inside
    r.Rectangle({1, 1, 6, 5}, Pen{PenStyle::Solid, pen}, brush);
    EXPECT_EQ(RowPattern(r, 3, 0, 8, brush), "..###...");
    r.Fill(kBlack);
    r.Rectangle({3, 3, 3, 5}, Pen{PenStyle::Solid, pen}, brush);  // empty: nothing
    EXPECT_EQ(RowPattern(r, 3, 0, 8, kBlack), "########");
}

TEST(RasterTest, TintOutsideRectangleBlendsAtConstantAlpha) {
    // Left half white, right half black, then red at 70/255 outside (2, 1)-(5, 3).
    Raster r = MakeRaster(8, 4, {0, 0});
    r.FillRect({0, 0, 4, 4}, kWhite);
    const Rect hole{2, 1, 5, 3};
    r.BlendOutside({0, 0, 8, 4}, hole, Rgb{200, 0, 0}, 70);
    // 200*70/255 = 54.90 -> 55; (200*70 + 255*185)/255 = 239.90 -> 240; 255*185/255 = 185.
    const Rgb overWhite{240, 185, 185};
    const Rgb overBlack{55, 0, 0};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inHole = x >= 2 && x < 5 && y >= 1 && y < 3;
            const Rgb base = x < 4 ? kWhite : kBlack;
            const Rgb want = inHole ? base : (x < 4 ? overWhite : overBlack);
            EXPECT_EQ(r.Pixel(x, y), want) << x << "," << y;
        }
    }
    // Through a window with an origin: same values at the same canvas points.
    Raster w = MakeRaster(3, 2, {3, 2});
    w.FillRect({0, 0, 4, 4}, kWhite);
    w.BlendOutside({0, 0, 8, 4}, hole, Rgb{200, 0, 0}, 70);
    EXPECT_EQ(w.Pixel(3, 2), kWhite);
    EXPECT_EQ(w.Pixel(5, 2), overBlack);
    EXPECT_EQ(w.Pixel(4, 3), overBlack);
}

// ---- halftone stretch ----

struct Picture {
    int width, height;
    bool bottomUp;
    std::size_t stride;
    std::vector<std::uint8_t> bytes;
    Picture(int w, int h, bool up)
        : width(w), height(h), bottomUp(up), stride((w * 3 + 3) / 4 * 4), bytes(stride * h, 0xEE) {}
    void Set(int x, int y, Rgb c) {
        const std::size_t row = bottomUp ? height - 1 - y : y;
        std::uint8_t* p = bytes.data() + row * stride + x * 3;
        p[0] = c.b;
        p[1] = c.g;
        p[2] = c.r;
    }
    PictureView View() const { return {bytes.data(), width, height, stride, bottomUp}; }
};

Rgb Grey(int v) { return Rgb{std::uint8_t(v), std::uint8_t(v), std::uint8_t(v)}; }

TEST(HalftoneStretchTest, HalvingAveragesEachTwoByTwoBlock) {
    // Blocks whose sums show the rounding: 0+1+1+1 = 3/4 -> 1; 10+11+10+11 = 10.5 -> 11.
    const int v[4][4] = {{0, 1, 10, 11}, {1, 1, 10, 11}, {200, 100, 255, 255}, {0, 0, 255, 254}};
    for (bool up : {true, false}) {
        Picture p(4, 4, up);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                p.Set(x, y, Rgb{std::uint8_t(v[y][x]), 7, std::uint8_t(255 - v[y][x])});
        Raster r = MakeRaster(2, 2);
        ASSERT_TRUE(r.StretchHalftone(p.View(), {0, 0, 4, 4}, {0, 0, 2, 2}));
        EXPECT_EQ(r.Pixel(0, 0), (Rgb{1, 7, 254})) << up;   // 0.75 and 254.25
        EXPECT_EQ(r.Pixel(1, 0), (Rgb{11, 7, 245})) << up;  // 10.5 and 244.5 round up
        EXPECT_EQ(r.Pixel(0, 1), (Rgb{75, 7, 180})) << up;
        EXPECT_EQ(r.Pixel(1, 1), (Rgb{255, 7, 0})) << up;  // 254.75 and 0.25
    }
}

TEST(HalftoneStretchTest, UnevenShrinkWeighsByCoveredArea) {
    // Three columns onto two: 2/3 of one pixel and 1/3 of the next.
    Picture p(3, 1, true);
    p.Set(0, 0, Grey(0));
    p.Set(1, 0, Grey(90));
    p.Set(2, 0, Grey(180));
    Raster r = MakeRaster(2, 1);
    ASSERT_TRUE(r.StretchHalftone(p.View(), {0, 0, 3, 1}, {0, 0, 2, 1}));
    EXPECT_EQ(r.Pixel(0, 0), Grey(30));
    EXPECT_EQ(r.Pixel(1, 0), Grey(150));
    // A flat picture stays exactly flat at any factor.
    Picture flat(7, 5, false);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) flat.Set(x, y, Rgb{255, 128, 3});
    Raster f = MakeRaster(3, 2);
    ASSERT_TRUE(f.StretchHalftone(flat.View(), {0, 0, 7, 5}, {0, 0, 3, 2}));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(f.Pixel(x, y), (Rgb{255, 128, 3}));
}

TEST(HalftoneStretchTest, EnlargingKeepsPixelsCrisp) {
    Picture p(2, 2, true);
    p.Set(0, 0, Grey(10));
    p.Set(1, 0, Grey(20));
    p.Set(0, 1, Grey(30));
    p.Set(1, 1, Grey(40));
    Raster r = MakeRaster(6, 6);
    ASSERT_TRUE(r.StretchHalftone(p.View(), {0, 0, 2, 2}, {0, 0, 6, 6}));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(r.Pixel(x, y), Grey(10 + 10 * (x / 3) + 20 * (y / 3)));
    // 2 onto 5 columns: each target takes the source pixel under its centre.
    Raster u = MakeRaster(5, 1);
    ASSERT_TRUE(u.StretchHalftone(p.View(), {0, 0, 2, 1}, {0, 0, 5, 1}));
    std::string got;
    for (int x = 0; x < 5; ++x) got += u.Pixel(x, 0) == Grey(10) ? 'a' : 'b';
    EXPECT_EQ(got, "aabbb");  // the middle centre lies on the boundary: second pixel
}

TEST(HalftoneStretchTest, SameSizeAndWholeFactorsCopyEveryPixelExactly) {
    // Distinct channels catch a swapped byte order; widths 13 (padded rows) and 12 (rows
    // without padding, so the last pixel of the last row ends the buffer).
    for (int w : {13, 12}) {
        for (bool up : {true, false}) {
            Picture p(w, 3, up);  // rows padded to 4 bytes: 40 for 13 pixels, none for 12
            auto colour = [](int x, int y) {
                return Rgb{std::uint8_t(10 + x), std::uint8_t(100 + y), std::uint8_t(200 + x + y)};
            };
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < w; ++x) p.Set(x, y, colour(x, y));
            for (int factor : {1, 2, 3}) {
                Raster r = MakeRaster(w * factor, 3 * factor);
                ASSERT_TRUE(
                    r.StretchHalftone(p.View(), {0, 0, w, 3}, {0, 0, w * factor, 3 * factor}));
                for (int y = 0; y < 3 * factor; ++y)
                    for (int x = 0; x < w * factor; ++x)
                        ASSERT_EQ(r.Pixel(x, y), colour(x / factor, y / factor))
                            << w << up << factor << " " << x << "," << y;
            }
        }
    }
}

// What a target pixel should be, in doubles, axis by axis: a shrinking axis averages the
// source pixels under the target's footprint [t * s / T, (t + 1) * s / T), weighted by the
// share each covers; an enlarging axis takes the one source pixel under the target's centre.
using Taps = std::vector<std::pair<int, double>>;
Taps ReferenceTaps(int first, int s, int T, int t) {
    Taps out;
    if (T > s) {
        out.emplace_back(first + static_cast<int>((2LL * t + 1) * s / (2LL * T)), 1.0);
        return out;
    }
    const double a = static_cast<double>(t) * s / T, b = static_cast<double>(t + 1) * s / T;
    for (int j = 0; j < s; ++j) {
        const double overlap = std::min<double>(b, j + 1) - std::max<double>(a, j);
        if (overlap > 0) out.emplace_back(first + j, overlap);
    }
    return out;
}

double ReferencePixel(const std::vector<int>& v, int w, const Rect& src, int tw, int th, int tx,
                      int ty) {
    const Taps xs = ReferenceTaps(src.left, static_cast<int>(src.Width()), tw, tx);
    const Taps ys = ReferenceTaps(src.top, static_cast<int>(src.Height()), th, ty);
    double sum = 0, area = 0;
    for (auto [y, wy] : ys)
        for (auto [x, wx] : xs) {
            sum += wx * wy * v[static_cast<std::size_t>(y) * w + x];
            area += wx * wy;
        }
    return sum / area;
}

TEST(HalftoneStretchTest, MatchesTheExactAreaAverageAtEveryFactor) {
    // Noise in every channel, so each weight counts; the factors reach every tap count
    // from 2 to past the unrolled ones (13 sources per target at 97 -> 7).
    constexpr int w = 97, h = 61;
    std::vector<int> v[3];
    Picture p(w, h, true);
    std::uint32_t seed = 12345;
    for (auto& plane : v) plane.resize(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int c[3];
            for (int k = 0; k < 3; ++k) {
                seed = seed * 1664525u + 1013904223u;
                c[k] = static_cast<int>(seed >> 24);
                v[k][y * w + x] = c[k];
            }
            p.Set(x, y, Rgb{std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2])});
        }
    struct Case {
        Rect src;
        int tw, th;
    };
    const Case cases[] = {
        {{0, 0, 96, 60}, 48, 30},    // halving
        {{0, 0, 95, 60}, 67, 42},    // 0.7: two sources, uneven shares
        {{3, 2, 90, 59}, 29, 19},    // a third, from an offset source rectangle
        {{0, 0, 97, 61}, 19, 13},    // five or six sources
        {{0, 0, 97, 61}, 7, 5},      // over the unrolled tap counts
        {{0, 0, 97, 61}, 97, 20},    // columns copied, rows averaged
        {{0, 0, 40, 61}, 90, 11},    // columns enlarged, rows averaged
        {{0, 0, 97, 30}, 20, 61},    // columns averaged, rows enlarged
        {{0, 0, 96, 60}, 320, 201},  // 3.3: rows 100 and 167 have their centre on a boundary
    };
    for (const Case& c : cases) {
        Raster r = MakeRaster(c.tw, c.th);
        ASSERT_TRUE(r.StretchHalftone(p.View(), c.src, {0, 0, c.tw, c.th}));
        int worst = 0;
        for (int y = 0; y < c.th; ++y)
            for (int x = 0; x < c.tw; ++x) {
                const Rgb got = r.Pixel(x, y);
                const int channel[3] = {got.r, got.g, got.b};
                for (int k = 0; k < 3; ++k) {
                    const double want = ReferencePixel(v[k], w, c.src, c.tw, c.th, x, y);
                    worst =
                        std::max(worst, std::abs(channel[k] - static_cast<int>(std::lround(want))));
                }
            }
        // The fixed-point weights may cost one step against the rounded exact value, never more.
        EXPECT_LE(worst, 1) << c.tw << "x" << c.th;
    }
}

TEST(HalftoneStretchTest, WindowOntoABigStretchMatchesTheFullStretch) {
    // A sub-rectangle of a picture onto a canvas rectangle, painted whole and through
    // windows with origins: every pixel agrees.
    Picture p(23, 17, true);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x)
            p.Set(x, y, Rgb{std::uint8_t(x * 11), std::uint8_t(y * 15), std::uint8_t(x * y)});
    struct Case {
        Rect src, dst;
    };
    const Case cases[] = {
        {{2, 1, 21, 16}, {3, 4, 11, 10}},    // shrinking, uneven factors
        {{4, 3, 9, 7}, {0, 0, 37, 29}},      // enlarging
        {{0, 0, 23, 17}, {-5, -2, 18, 15}},  // same size, target partly above-left of the canvas
    };
    for (const Case& c : cases) {
        Raster full = MakeRaster(40, 32, {-5, -2});
        ASSERT_TRUE(full.StretchHalftone(p.View(), c.src, c.dst));
        for (Point o : {Point{0, 0}, Point{7, 5}, Point{-3, 9}}) {
            Raster w = MakeRaster(9, 6, o);
            w.Fill(Grey(1));
            ASSERT_TRUE(w.StretchHalftone(p.View(), c.src, c.dst));
            for (int y = o.y; y < o.y + 6; ++y) {
                for (int x = o.x; x < o.x + 9; ++x) {
                    const bool inDst =
                        x >= c.dst.left && x < c.dst.right && y >= c.dst.top && y < c.dst.bottom;
                    EXPECT_EQ(w.Pixel(x, y), inDst ? full.Pixel(x, y) : Grey(1)) << x << "," << y;
                }
            }
        }
    }
}

TEST(HalftoneStretchTest, LargeStretchSplitAcrossCoresMatchesSmallWindows) {
    // Big enough to be split into parts on several threads; the 40 x 30 windows are not.
    Picture p(1500, 1100, true);
    for (int y = 0; y < 1100; ++y)
        for (int x = 0; x < 1500; ++x)
            p.Set(x, y, Rgb{std::uint8_t(x * 7 + y), std::uint8_t(x ^ y), std::uint8_t(y * 3)});
    for (const Rect dst : {Rect{0, 0, 611, 437}, Rect{0, 0, 2300, 1700}}) {
        Raster full = MakeRaster(700, 500);
        ASSERT_TRUE(full.StretchHalftone(p.View(), {0, 0, 1500, 1100}, dst));
        for (Point o : {Point{0, 0}, Point{333, 211}, Point{590, 420}}) {
            Raster w = MakeRaster(40, 30, o);
            ASSERT_TRUE(w.StretchHalftone(p.View(), {0, 0, 1500, 1100}, dst));
            for (int y = o.y; y < o.y + 30; ++y)
                for (int x = o.x; x < o.x + 40; ++x) {
                    if (x >= dst.right || y >= dst.bottom) continue;
                    ASSERT_EQ(w.Pixel(x, y), full.Pixel(x, y)) << x << "," << y;
                }
        }
    }
}

TEST(HalftoneStretchTest, RejectsSourcesOutsideThePicture) {
    Picture p(4, 4, true);
    Raster r = MakeRaster(4, 4);
    r.Fill(Grey(5));
    EXPECT_FALSE(r.StretchHalftone(p.View(), {0, 0, 5, 4}, {0, 0, 4, 4}));
    EXPECT_FALSE(r.StretchHalftone(p.View(), {-1, 0, 4, 4}, {0, 0, 4, 4}));
    EXPECT_FALSE(r.StretchHalftone(p.View(), {0, 0, 0, 4}, {0, 0, 4, 4}));
    PictureView bad = p.View();
    bad.stride = 11;  // shorter than a row of 4 pixels
    EXPECT_FALSE(r.StretchHalftone(bad, {0, 0, 4, 4}, {0, 0, 4, 4}));
    EXPECT_EQ(r.Pixel(0, 0), Grey(5));
}

}  // namespace
}  // namespace nivora
