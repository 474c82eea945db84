#include "dialogs/placement.h"

#include <gtest/gtest.h>

namespace nivora {
namespace {

TEST(CenterOnScreen, CentresThirtyPixelsHighAndKeepsTheTopOnScreen) {
    EXPECT_EQ(CenterOnScreenPosition(1920, 1080, 300, 200), (PlacePoint{810, 410}));
    // Halves truncate separately: 1919/2 - 301/2 = 959 - 150.
    EXPECT_EQ(CenterOnScreenPosition(1919, 1079, 301, 201), (PlacePoint{809, 409}));
    // Taller than the screen: top at 0. Wider: x goes negative and stays so.
    EXPECT_EQ(CenterOnScreenPosition(800, 600, 1000, 700), (PlacePoint{-100, 0}));
    EXPECT_EQ(CenterOnScreenPosition(800, 600, 100, 540), (PlacePoint{350, 0}));
}

TEST(PlaceAtScreenPercent, ShareOfTheFreeRoomTruncatedTowardZero) {
    EXPECT_EQ(ScreenPercentPosition(1920, 1080, 400, 300, 3, 3), (PlacePoint{45, 23}));
    EXPECT_EQ(ScreenPercentPosition(1920, 1080, 400, 300, 98, 3), (PlacePoint{1489, 23}));
    EXPECT_EQ(ScreenPercentPosition(1920, 1080, 400, 300, 0, 100), (PlacePoint{0, 780}));
    // Window larger than the screen: -150 * 3 / 100 = -4.5 gives -4, not -5.
    EXPECT_EQ(ScreenPercentPosition(800, 600, 950, 750, 3, 3), (PlacePoint{-4, -4}));
}

TEST(PlaceBesideWindow, RightOfTheAnchorOrItsLeftWhenThereIsNoRoom) {
    struct Row {
        PlaceRect anchor;
        int w, h;
        PlacePoint expected;
    };
    const Row rows[] = {
        {{100, 50, 400, 300}, 200, 150, {410, 50}},     // room on the right
        {{100, 5, 400, 300}, 200, 150, {410, 20}},      // top raised to 20
        {{1500, 50, 1920, 300}, 200, 150, {1290, 50}},  // anchor at the right edge
        {{100, 50, 1920, 300}, 200, 150, {0, 50}},      // no room on either side
        {{1000, 50, 1710, 300}, 200, 150, {1720, 50}},  // exactly fits: 1720 + 200 = 1920
    };
    for (const Row& r : rows) {
        EXPECT_EQ(BesideWindowPosition(r.anchor, r.w, r.h, 1920, 1080, PlaceSide::Right),
                  r.expected)
            << r.anchor.left;
    }
}

TEST(PlaceBesideWindow, BelowTheAnchorOrAboveWhenThereIsNoRoom) {
    struct Row {
        PlaceRect anchor;
        int w, h;
        PlacePoint expected;
    };
    const Row rows[] = {
        {{100, 50, 400, 300}, 200, 150, {100, 310}},
        {{100, 700, 400, 1000}, 200, 150, {100, 540}},  // above the anchor
        {{100, 100, 400, 1000}, 200, 150, {100, 20}},   // above, raised to 20
        {{100, 50, 400, 920}, 200, 150, {100, 930}},    // exactly fits: 930 + 150 = 1080
    };
    for (const Row& r : rows) {
        EXPECT_EQ(BesideWindowPosition(r.anchor, r.w, r.h, 1920, 1080, PlaceSide::Below),
                  r.expected)
            << r.anchor.top;
    }
}

}  // namespace
}  // namespace nivora
