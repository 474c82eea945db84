#include "viewer/canvas_render.h"

#include <gtest/gtest.h>

#include <string>

#include "core/draw/raster_patterns.h"

namespace nivora {
namespace {

// A flat grey picture, bottom-up with padded rows like the display bitmap file, with one
// marked pixel so position mistakes show.
DisplayImage FlatImage(int w, int h, std::uint8_t v) {
    DisplayImage im;
    im.width = w;
    im.height = h;
    im.stride = static_cast<std::size_t>((w * 3 + 3) / 4 * 4);
    im.bottomUp = true;
    im.bytes.assign(im.stride * h, v);
    return im;
}

using testing_support::RowPattern;

Raster Paint(const CanvasState& s, int cw, int ch, Point origin = {}, int rw = 0, int rh = 0) {
    Raster r = testing_support::MakeRaster(rw ? rw : cw, rh ? rh : ch, origin);
    PaintCanvas(s, cw, ch, r);
    return r;
}

constexpr Rgb kGrey100{100, 100, 100};

TEST(CanvasRenderTest, RegionAtHalfRatioOutlineAndTintEdges) {
    CanvasState s;
    s.image = FlatImage(40, 20, 100);
    SetCanvasRegion(s, Region{10, 4, 19, 13}, 0.5);
    EXPECT_EQ(s.regionDisplay, (Rect{5, 2, 10, 7}));
    s.overlayOn = 1;
    s.borderColour = kCanvasGreen;

    s.borderIsLine = 1;
    Raster outline = Paint(s, 20, 10);
    const Rgb pen{53, 158, 66};
    EXPECT_EQ(RowPattern(outline, 4, 0, 20, pen), ".....#...#..........");
    EXPECT_EQ(RowPattern(outline, 2, 0, 20, pen), ".....#####..........");
    EXPECT_EQ(RowPattern(outline, 6, 0, 20, pen), ".....#####..........");
    EXPECT_EQ(RowPattern(outline, 7, 0, 20, pen), "....................");

    s.borderIsLine = 0;
    Raster tint = Paint(s, 20, 10);
    // (153, 255, 255) at 70/255 over 100: 115.04 -> 115, 143.05 -> 143.
    const Rgb tinted{115, 143, 143};
    EXPECT_EQ(RowPattern(tint, 4, 0, 20, tinted), "#####.....##########");
    EXPECT_EQ(RowPattern(tint, 4, 0, 20, kGrey100), ".....#####..........");
    EXPECT_EQ(RowPattern(tint, 1, 0, 20, tinted), "####################");
    EXPECT_EQ(RowPattern(tint, 7, 0, 20, tinted), "####################");
}

TEST(CanvasRenderTest, ProfileLinesSitOnTheMiddleOfTheirPixel) {
    CanvasState s;
    s.image = FlatImage(10, 8, 100);
    s.ratio = 2.0;
    s.lineColour = kCanvasRed;
    s.hLineVisible = 1;
    s.hLineRow = 3;
    s.vLineVisible = 1;
    s.vLineColumn = 4;            // x = trunc(4 * 2 + 1) = 9
    Raster r = Paint(s, 24, 20);  // client wider and taller than the 20 x 16 display
    const Rgb red{200, 0, 0};
    EXPECT_EQ(RowPattern(r, 7, 0, 24, red), "####################....");
    EXPECT_EQ(RowPattern(r, 6, 0, 24, red), ".........#..............");
    EXPECT_EQ(RowPattern(r, 8, 0, 24, red), ".........#..............");
    EXPECT_EQ(r.Pixel(9, 15), red);
    EXPECT_EQ(r.Pixel(9, 16), kCanvasBackground);  // the V line stops at the display height
    EXPECT_EQ(r.Pixel(20, 3), kCanvasBackground);  // beyond the display width
}

TEST(CanvasRenderTest, VLineOutsideTheImageIsNotDrawn) {
    for (int column : {-1, 10, 11}) {
        CanvasState s;
        s.image = FlatImage(10, 4, 100);
        s.vLineVisible = 1;
        s.vLineColumn = column;
        Raster r = Paint(s, 12, 4);
        // Columns 10 and 11 lie beyond the picture, where a line would still show.
        for (int y = 0; y < 4; ++y) {
            EXPECT_EQ(RowPattern(r, y, 0, 10, kGrey100), "##########") << column;
            EXPECT_EQ(RowPattern(r, y, 10, 12, kCanvasBackground), "##") << column;
        }
    }
}

TEST(CanvasRenderTest, MarkerArmsScaleWithTheRatio) {
    CanvasState s;
    s.image = FlatImage(100, 100, 100);
    ApplyCanvasStyles(s, "RED", "GREEN", "LINE", "WHITE");
    const Rgb white{250, 250, 250};
    s.handleShown = 1;

    // Top-left corner at ratio 1.0: 20-pixel arms to the right and downward.
    SetCanvasRegion(s, Region{30, 40, 69, 79}, 1.0);
    s.handleIndex = kHandleTopLeft;
    Raster r = Paint(s, 100, 100);
    EXPECT_EQ(RowPattern(r, 40, 28, 52, white), "..####################..");
    int down = 0;
    for (int y = 0; y < 100; ++y) down += r.Pixel(30, y) == white;
    EXPECT_EQ(down, 20);

    // Bottom-right: arms from (R, B) leftward and upward; centre: four arms.
    s.handleIndex = kHandleBottomRight;
    r = Paint(s, 100, 100);
    EXPECT_EQ(RowPattern(r, 80, 49, 73, white), "..####################..");  // x 70 down to 51
    // The other two corners: the arm along the edge row, then the one along the edge column
    // (counted over the whole column, so an arm pointing the wrong way shows).
    struct Corner {
        std::int32_t handle;
        int row, column;
        const char* rowPattern;  // columns 28 .. 51 for the left edge, 49 .. 72 for the right
        int columnFrom, columnTo;
    };
    const Corner corners[] = {
        {kHandleTopRight, 40, 70, "..####################..", 40, 60},
        {kHandleBottomLeft, 80, 30, "..####################..", 61, 81},
    };
    for (const Corner& c : corners) {
        s.handleIndex = c.handle;
        r = Paint(s, 100, 100);
        const int x0 = c.column == 30 ? 28 : 49;
        EXPECT_EQ(RowPattern(r, c.row, x0, x0 + 24, white), c.rowPattern) << c.handle;
        for (int y = 0; y < 100; ++y) {
            EXPECT_EQ(r.Pixel(c.column, y) == white, y >= c.columnFrom && y < c.columnTo)
                << c.handle << " row " << y;
        }
    }
    s.handleIndex = kHandleCentre;
    r = Paint(s, 100, 100);
    // cx = (30 + 70) / 2 = 50, cy = (40 + 80) / 2 = 60.
    EXPECT_EQ(RowPattern(r, 60, 29, 72, white), "..#######################################..");
    EXPECT_EQ(r.Pixel(50, 40), kGrey100);  // the up arm ends at row 41
    EXPECT_EQ(r.Pixel(50, 41), white);
    EXPECT_EQ(r.Pixel(50, 79), white);

    // Ratio 0.04: arms of length 0, nothing drawn.
    SetCanvasRegion(s, Region{30, 40, 69, 79}, 0.04);
    s.handleIndex = kHandleTopLeft;
    s.overlayOn = 0;
    r = Paint(s, 4, 4);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(RowPattern(r, y, 0, 4, white), "....");
}

TEST(CanvasRenderTest, StyleReadingsAndColourTables) {
    struct Row {
        const char *line, *bdr, *type, *mark;
        std::int32_t lineColour, borderColour;
        std::uint8_t isLine;
        std::int32_t markerColour;
    };
    const Row rows[] = {
        {"GREEN", "GRAY", "LINE", "RED", 0, 2, 1, 1},
        {"GRAY", "BLUE", "AREA", "WHITE", 2, 2, 0, 3},  // unknown border -> line colour
        {"PINK", "RED", "line", "NONE", 1, 1, 0, 1},    // unknown line -> RED; marker -> border
        {"RED", "GREEN", "", "white", 1, 0, 0, 0},      // exact texts only
    };
    for (const Row& row : rows) {
        CanvasState s;
        ApplyCanvasStyles(s, row.line, row.bdr, row.type, row.mark);
        EXPECT_EQ(s.lineColour, row.lineColour) << row.line;
        EXPECT_EQ(s.borderColour, row.borderColour) << row.bdr;
        EXPECT_EQ(s.borderIsLine, row.isLine) << row.type;
        EXPECT_EQ(s.markerColour, row.markerColour) << row.mark;
    }
    EXPECT_EQ(MarkerPenColour(kCanvasWhite), (Rgb{250, 250, 250}));
    EXPECT_EQ(OutlinePenColour(kCanvasGray), (Rgb{240, 240, 240}));
    EXPECT_EQ(LinePenColour(kCanvasGray), (Rgb{200, 200, 200}));
    EXPECT_EQ(TintColour(kCanvasRed), (Rgb{200, 0, 0}));
    // Any other index: the last row of the table.
    EXPECT_EQ(LinePenColour(kCanvasWhite), (Rgb{200, 0, 0}));
    EXPECT_EQ(TintColour(-1), (Rgb{153, 255, 255}));
    EXPECT_EQ(OutlinePenColour(7), (Rgb{53, 158, 66}));
}

TEST(CanvasRenderTest, ExposedPartOfABigCanvasMatchesTheWholePaint) {
    // A picture with a gradient, zoomed to a 1000 x 800 canvas; a small exposed window
    // paints exactly what the whole canvas has there.
    DisplayImage im = FlatImage(100, 80, 0);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            std::uint8_t* p = im.bytes.data() + (79 - y) * im.stride + x * 3;
            p[0] = std::uint8_t(x * 2);
            p[1] = std::uint8_t(y * 3);
            p[2] = std::uint8_t(x + y);
        }
    CanvasState s;
    s.image = std::move(im);
    SetCanvasRegion(s, Region{40, 30, 69, 59}, 10.0);
    s.overlayOn = 1;
    s.hLineVisible = s.vLineVisible = 1;
    s.hLineRow = 50;
    s.vLineColumn = 45;
    s.handleShown = 1;
    s.handleIndex = kHandleCentre;
    const Raster whole = Paint(s, 1000, 800);
    const Point origin{520, 430};
    const Raster part = Paint(s, 1000, 800, origin, 80, 120);
    for (int y = origin.y; y < origin.y + 120; ++y)
        for (int x = origin.x; x < origin.x + 80; ++x)
            ASSERT_EQ(part.Pixel(x, y), whole.Pixel(x, y)) << x << "," << y;
}

TEST(CanvasRenderTest, WithoutABitmapOnlyTheBackgroundIsPainted) {
    CanvasState s;
    s.hLineVisible = 1;
    s.overlayOn = 1;
    s.handleShown = 1;
    Raster r = Paint(s, 5, 5);
    for (int y = 0; y < 5; ++y) EXPECT_EQ(RowPattern(r, y, 0, 5, kCanvasBackground), "#####");
    DisplayImage shortBytes = FlatImage(4, 4, 1);
    shortBytes.bytes.resize(shortBytes.stride * 3);  // one row missing
    EXPECT_FALSE(shortBytes.HasBitmap());
}

}  // namespace
}  // namespace nivora
