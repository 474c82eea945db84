/*
 * Checks the arithmetic that ties mouse clicks to image pixels, to the region and to the two
 * profile lines. A click has one added to its y, is divided by the display ratio and is cut to the
 * image; the resulting pixel then moves either the lines or the region. Regions count their right
 * and bottom pixels as inside, while canvas rectangles end one past them. Line positions exist
 * twice, shown and kept, and the rules differ in which of the two they move.
 */
#include "viewstate/region.h"

#include <gtest/gtest.h>

namespace nivora {
namespace {

// For 640 columns the region runs from 40 % plus one to 60 %: 257 to 384, which is 128 columns, or
// 20 %, with both ends counted.
TEST(DefaultRegion, MiddleTwentyPercentAndInsideTinyImages) {
    struct Case {
        int w, h;
        Region expected;
    };
    const Case cases[] = {
        {640, 480, {257, 193, 384, 288}},
        {10, 10, {5, 5, 6, 6}},
        {1, 1, {0, 0, 0, 0}},  // the formulas alone would end one past the image
        {2, 3, {1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultRegion(c.w, c.h), c.expected) << c.w << "x" << c.h;
    }
}

// One is added to right and bottom before scaling: (19 + 1) * 0.5 = 10 and (7 + 1) * 0.5 = 4.
// Scaling the inclusive edges as they are would cut the last column and row off the rectangle.
TEST(RegionToCanvas, RightAndBottomExclusive) {
    EXPECT_EQ(RegionToCanvas({10, 4, 19, 7}, 0.5), (Rect{5, 2, 10, 4}));
    EXPECT_EQ(RegionToCanvas({1, 1, 2, 2}, 2.0), (Rect{2, 2, 6, 6}));
}

TEST(FindNearestHandle, NearestCandidateTiesToEarlier) {
    const Region r{10, 10, 20, 20};
    struct Case {
        Point cursor;
        double ratio;
        bool centre;
        // 1 is the top-left corner, 2 the top-right, 3 the bottom-left and 4 the bottom-right; 0
        // is the centre, which takes part only when the flag before it is set.
        std::int32_t handle;
    };
    // The last row depends on the division: at ratio 2 the cursor (21, 21) falls on the top-left
    // corner, while undivided it would be nearest to handle 4.
    const Case cases[] = {
        {{0, 0}, 1.0, false, 1},   {{30, 0}, 1.0, false, 2},
        {{0, 30}, 1.0, false, 3},  {{30, 30}, 1.0, false, 4},
        {{15, 15}, 1.0, true, 0},  {{15, 15}, 1.0, false, 1},  // equally far from all corners
        {{41, 41}, 2.0, false, 4},  // the cursor is divided by the ratio first
        {{21, 21}, 2.0, true, 1},   // (10, 10): on the top-left corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindNearestHandle(r, c.ratio, c.cursor, c.centre), c.handle)
            << c.cursor.x << "," << c.cursor.y << " r=" << c.ratio;
    }
}

TEST(MoveLinesByClick, ModifiersRegionAndClamps) {
    // Width comes before height, so the last row is 79 and the last column 99.
    const LineContext noRegion{100, 80, {}, false};
    const LineContext withRegion{100, 80, {20, 20, 40, 40}, true};
    struct Case {
        const char* name;
        Point click;
        double ratio;
        bool shift, ctrl, hOpen, vOpen;
        const LineContext* context;
        std::uint16_t row, column;  // expected (start values 7 / 7 when not moved)
        bool hRefresh, vRefresh;
    };
    // Only y has one added: the click (30, 24) gives row 25 and column 30, and at ratio 2 the
    // click (9, 9) gives row (9 + 1) / 2 = 5 but column 9 / 2 = 4. A line moves only while its
    // window is open, and a refresh is expected exactly for the lines that move.
    const Case cases[] = {
        {"plain click moves both",
         {30, 24},
         1.0,
         false,
         false,
         true,
         true,
         &noRegion,
         25,
         30,
         true,
         true},
        {"ctrl moves only V",
         {30, 24},
         1.0,
         false,
         true,
         true,
         true,
         &noRegion,
         7,
         30,
         false,
         true},
        {"shift moves only H",
         {30, 24},
         1.0,
         true,
         false,
         true,
         true,
         &noRegion,
         25,
         7,
         true,
         false},
        {"closed window keeps its line",
         {30, 24},
         1.0,
         false,
         false,
         true,
         false,
         &noRegion,
         25,
         7,
         true,
         false},
        {"ratio 2: client y 9 is row 5",
         {9, 9},
         2.0,
         false,
         false,
         true,
         true,
         &noRegion,
         5,
         4,
         true,
         true},
        {"beyond the image",
         {500, 500},
         1.0,
         false,
         false,
         true,
         true,
         &noRegion,
         79,
         99,
         true,
         true},
        {"negative click", {-5, -9}, 1.0, false, false, true, true, &noRegion, 0, 0, true, true},
        {"below the region goes to its bottom",
         {30, 60},
         1.0,
         false,
         false,
         true,
         true,
         &withRegion,
         40,
         30,
         true,
         true},
        {"above and left of the region",
         {5, 2},
         1.0,
         false,
         false,
         true,
         true,
         &withRegion,
         20,
         20,
         true,
         true},
    };
    for (const Case& c : cases) {
        ProfileLines lines{7, 7, 7, 7};
        const LineChange change = MoveLinesByClick(lines, c.click, c.ratio, c.shift, c.ctrl,
                                                   c.hOpen, c.vOpen, *c.context);
        EXPECT_EQ(lines.hLineRow, c.row) << c.name;
        // A click sets the kept position along with the shown one, unlike the region rule in
        // ApplyLineRules.
        EXPECT_EQ(lines.hLineRowKept, c.row) << c.name;
        EXPECT_EQ(lines.vLineColumn, c.column) << c.name;
        EXPECT_EQ(lines.vLineColumnKept, c.column) << c.name;
        EXPECT_EQ(change.hRefresh, c.hRefresh) << c.name;
        EXPECT_EQ(change.vRefresh, c.vRefresh) << c.name;
    }
}

// Client points below are image points (ratio 1), with y given one short because a click
// counts y + 1.
Point At(int column, int row) { return {column, row - 1}; }

// A handle moves the two sides that meet in it, provided the clicked pixel stays short of both
// opposite sides. Otherwise the whole edit is dropped, not cut: handle 1 at (25, 15) leaves the
// top at 10 although row 15 alone would fit. Handle -1 changes nothing.
TEST(EditRegionByClick, CornerEditingNeverReachesTheOppositeSides) {
    const Region r{10, 10, 20, 20};
    struct Case {
        std::int32_t handle;
        Point click;
        Region expected;
    };
    const Case cases[] = {
        {1, At(5, 5), {5, 5, 20, 20}},
        {1, At(25, 15), r},  // right of the right edge
        {1, At(20, 15), r},  // on the right edge
        {1, At(15, 20), r},  // on the bottom edge
        {2, At(30, 5), {10, 5, 30, 20}},
        {2, At(10, 5), r},
        {3, At(2, 30), {2, 10, 20, 30}},
        {3, At(2, 10), r},
        {4, At(30, 30), {10, 10, 30, 30}},
        {4, At(10, 30), r},
        {-1, At(30, 30), r},
    };
    for (const Case& c : cases) {
        // With true the first handle argument counts; the moving test below passes false and gives
        // its handle in the second.
        const RegionEdit e = EditRegionByClick(r, c.click, 1.0, true, c.handle, 0, 100, 100);
        EXPECT_EQ(e.region, c.expected) << "handle " << c.handle << " at " << c.click.x;
    }
}

// Handle 0 centres the region on the click, the others put their own corner there. With a span of
// 9, a click in column 5 gives 5 - 4 = 1 to 10. A region that would leave the image is shifted
// back whole: handle 1 at column 95 would end at 115, so the result is 79 to 99.
TEST(EditRegionByClick, MovingKeepsSpansInsideTheImage) {
    struct Case {
        const char* name;
        Region start;
        std::int32_t handle;
        Point click;
        Region expected;
    };
    const Case cases[] = {
        {"centre, 10 columns, column 5", {40, 40, 49, 49}, 0, At(5, 45), {1, 41, 10, 50}},
        {"centre, 10 columns, column 95", {40, 40, 49, 49}, 0, At(95, 45), {90, 41, 99, 50}},
        {"centre, odd span near the bottom", {40, 40, 49, 49}, 0, At(45, 99), {41, 90, 50, 99}},
        {"centre, even span", {40, 40, 50, 50}, 0, At(60, 60), {55, 55, 65, 65}},
        {"handle 3 near the top", {20, 50, 40, 70}, 3, At(20, 5), {20, 0, 40, 20}},
        {"handle 1", {20, 50, 40, 70}, 1, At(30, 30), {30, 30, 50, 50}},
        {"handle 1 past the right", {20, 50, 40, 70}, 1, At(95, 30), {79, 30, 99, 50}},
        {"handle 2", {20, 50, 40, 70}, 2, At(30, 30), {10, 30, 30, 50}},
        {"handle 4 past the top-left", {20, 50, 40, 70}, 4, At(3, 3), {0, 0, 20, 20}},
        {"click beyond the image", {20, 50, 40, 70}, 4, At(300, 300), {79, 79, 99, 99}},
    };
    for (const Case& c : cases) {
        const RegionEdit e = EditRegionByClick(c.start, c.click, 1.0, false, 1, c.handle, 100, 100);
        EXPECT_EQ(e.region, c.expected) << c.name;
        // Tested apart from the expected region, so a table row that itself resizes the region
        // fails too.
        EXPECT_EQ(e.region.right - e.region.left, c.start.right - c.start.left) << c.name;
        EXPECT_EQ(e.region.bottom - e.region.top, c.start.bottom - c.start.top) << c.name;
    }
}

TEST(EditRegionByClick, ClickPixelAtRatio) {
    const RegionEdit e = EditRegionByClick({0, 0, 9, 9}, {9, 9}, 2.0, true, 4, 0, 100, 100);
    EXPECT_EQ(e.clickRow, 5);
    EXPECT_EQ(e.clickColumn, 4);
    EXPECT_EQ(e.region, (Region{0, 0, 4, 5}));
    // The reported pixel is cut to the image as well, here to the last row and column of 50 x 40.
    const RegionEdit far = EditRegionByClick({0, 0, 9, 9}, {900, 900}, 1.0, true, 4, 0, 50, 40);
    EXPECT_EQ(far.clickRow, 39);
    EXPECT_EQ(far.clickColumn, 49);
}

TEST(PlaceLineOnOpen, FirstPlaceThenKeptInsideRegion) {
    std::uint8_t hInit = 0, vInit = 0;
    ProfileLines lines;
    // The byte is 0 before the first opening and the call sets it to 1; each line has its own. The
    // middle row is (480 - 1) / 2 = 239, rounded down.
    PlaceLineOnOpen(lines, true, hInit, {101, 480, {}, false});
    EXPECT_EQ(lines.hLineRow, 239);  // even height: upper middle row
    EXPECT_EQ(lines.hLineRowKept, 239);
    EXPECT_EQ(hInit, 1);
    PlaceLineOnOpen(lines, false, vInit, {101, 480, {}, false});
    EXPECT_EQ(lines.vLineColumn, 50);  // odd width: the middle column
    EXPECT_EQ(vInit, 1);

    // A later opening with the region on: kept positions outside it move to its middle.
    lines.hLineRow = 3;
    // Rows 20 to 41 contain neither 3 nor 239, so the line goes to (20 + 41) / 2 = 30. The column
    // becomes (10 + 30) / 2 = 20 although this call opens the other line.
    PlaceLineOnOpen(lines, true, hInit, {101, 480, {10, 20, 30, 41}, true});
    EXPECT_EQ(lines.hLineRowKept, 30);
    EXPECT_EQ(lines.hLineRow, 30);
    EXPECT_EQ(lines.vLineColumnKept, 20);  // 50 is right of the region: both lines follow
    EXPECT_EQ(lines.vLineColumn, 20);

    std::uint8_t fresh = 0;
    ProfileLines other;
    // With the region on, even a first opening uses the middle of the region, (10 + 31) / 2 = 20,
    // and not column 50 of the image.
    PlaceLineOnOpen(other, false, fresh, {101, 480, {10, 20, 31, 41}, true});
    EXPECT_EQ(other.vLineColumn, 20);
}

TEST(ApplyLineRules, BeyondImageAndOutsideRegion) {
    // The values are shown row, shown column, kept row, kept column.
    ProfileLines lines{80, 100, 1, 1};  // row == height and column == width are outside too
    // A line beyond the image has its shown and kept positions moved to the middle without a
    // refresh being reported. The region rule tested further down does the reverse: it leaves the
    // kept position and reports the refresh.
    LineChange change = ApplyLineRules(lines, {100, 80, {}, false});
    EXPECT_EQ(lines.hLineRow, 39);
    EXPECT_EQ(lines.hLineRowKept, 39);
    EXPECT_EQ(lines.vLineColumn, 49);
    EXPECT_FALSE(change.hRefresh || change.vRefresh);

    lines = {79, 99, 79, 99};
    change = ApplyLineRules(lines, {100, 80, {}, false});
    EXPECT_EQ(lines.hLineRow, 79);
    EXPECT_EQ(lines.vLineColumn, 99);

    lines = {5, 25, 5, 25};
    change = ApplyLineRules(lines, {100, 80, {20, 10, 30, 21}, true});
    EXPECT_EQ(lines.hLineRow, 15);
    EXPECT_EQ(lines.hLineRowKept, 5);  // only the shown position moves
    EXPECT_EQ(lines.vLineColumn, 25);
    EXPECT_TRUE(change.hRefresh);
    EXPECT_FALSE(change.vRefresh);

    // In an image of one pixel the middle is (1 - 1) / 2 = 0, the only valid position.
    ProfileLines single{3, 3, 3, 3};
    ApplyLineRules(single, {1, 1, {}, false});
    EXPECT_EQ(single.hLineRow, 0);
    EXPECT_EQ(single.vLineColumn, 0);
}

TEST(RegionHistory, UndoTwiceRestoresTheChange) {
    const Region a{1, 1, 5, 5}, b{2, 2, 8, 8};
    Region region = a, last = a, undo = a;
    EXPECT_FALSE(TrackRegionHistory(region, last, undo));
    region = b;
    // The change is noticed by comparing with the last region seen, whose value then becomes the
    // one to undo to.
    EXPECT_TRUE(TrackRegionHistory(region, last, undo));
    EXPECT_EQ(undo, a);

    UndoRegion(region, last, undo);
    EXPECT_EQ(region, a);
    // Tracking runs between the two undos, so the undo itself is handled like any other change and
    // b can be brought back.
    TrackRegionHistory(region, last, undo);
    UndoRegion(region, last, undo);
    EXPECT_EQ(region, b);
}

}  // namespace
}  // namespace nivora
