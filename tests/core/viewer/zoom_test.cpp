#include "viewer/zoom.h"

#include <gtest/gtest.h>

#include "viewstate/ratio_text.h"

namespace nivora {
namespace {

TEST(WheelZoomStep, SnapsThenSteps) {
    struct Case {
        double ratio;
        int whole;
        int delta;
        int percent;
        const char* text;
        bool clear;
    };
    const Case cases[] = {
        {0.333, 0, 120, 35, "0.350", false},  // 33 snaps to 30, then +5
        {0.333, 0, -120, 25, "0.250", false},
        {0.01, 0, -120, 1, "0.010", true},  // floor at 1 %
        {0.01, 0, 120, 2, "0.020", false},
        {0.07, 0, 120, 8, "0.080", false},
        {0.10, 0, -120, 9, "0.090", false},  // at 10: one-percent steps down
        {0.10, 0, 120, 15, "0.150", false},
        {1.0, 1, 120, 120, "1.200", false},
        {1.0, 1, -120, 95, "0.950", false},
        {1.13, 1, 120, 120, "1.200", false},  // 113 snaps to 100
        {12.34, 12, 120, 1400, "14.000", false},
        {12.34, 12, -120, 1000, "10.000", false},
        {10.0, 10, -120, 980, "9.800", false},
        {100.0, 100, 120, 10000, "100.000", false},  // no step up at ratio 100
        {100.0, 100, -120, 9800, "98.000", false},
    };
    for (const Case& c : cases) {
        const WheelStep s = WheelZoomStep(c.ratio, c.whole, c.delta);
        EXPECT_EQ(s.percent, c.percent) << c.ratio << " " << c.delta;
        EXPECT_EQ(s.ratioText, c.text) << c.ratio << " " << c.delta;
        EXPECT_EQ(s.clearBusy, c.clear) << c.ratio << " " << c.delta;
    }
}

TEST(WheelTooltipText, PercentAndShortFactor) {
    EXPECT_EQ(WheelTooltipText("0.550"), "Size: 55% (\u00D70.55)");
    EXPECT_EQ(WheelTooltipText("1.000"), "Size: 100% (\u00D71)");
    EXPECT_EQ(WheelTooltipText("0.333"), "Size: 33.3% (\u00D70.333)");
    EXPECT_EQ(WheelTooltipText("14.000"), "Size: 1400% (\u00D714)");
}

TEST(FitToMonitor, HeightAndWidthBound) {
    const Rect work{0, 0, 1920, 1040};
    FitToMonitorResult r = FitToMonitor(work, 100, 100, 8, 31);
    EXPECT_EQ(r.ratioText, "10.400");
    EXPECT_FALSE(r.widthBound);
    EXPECT_EQ(r.windowPosition, (Point{440, -31}));  // centred across, client at the top

    r = FitToMonitor(work, 200, 100, 8, 31);
    EXPECT_EQ(r.ratioText, "9.600");
    EXPECT_TRUE(r.widthBound);
    EXPECT_EQ(r.windowPosition, (Point{-8, 40}));

    r = FitToMonitor(Rect{100, 50, 2020, 1090}, 100, 100, 8, 31);
    EXPECT_EQ(r.windowPosition, (Point{540, 19}));  // work area not at the screen origin

    r = FitToMonitor(work, 1, 1, 8, 31);  // 104,000 % is beyond the largest size
    EXPECT_EQ(r.ratioText, "100.00");
}

TEST(FitToMonitorFramed, WholeFrameInsideTheWorkArea) {
    const FrameExtents frame{1, 20, 1, 1};
    struct Case {
        Rect work;
        int width, height;
        const char* ratio;
        bool widthBound;
        Point position;
    };
    const Case cases[] = {
        // Height-bound: the caption's top on the work area's, centred across.
        {{0, 0, 1920, 1080}, 5472, 3648, "0.290", false, {166, 0}},
        // 1001 / 3000 would round up to 0.334 and end a pixel below the work area.
        {{0, 0, 1920, 1022}, 100, 3000, "0.333", false, {942, 0}},
        // Width-bound: the left frame edge on the work area's, centred down.
        {{0, 0, 1920, 1080}, 2000, 100, "0.959", true, {0, 482}},
        {{100, 50, 2020, 1130}, 2000, 100, "0.959", true, {100, 532}},
    };
    for (const Case& c : cases) {
        const FitToMonitorResult r = FitToMonitorFramed(c.work, c.width, c.height, frame);
        EXPECT_EQ(r.ratioText, c.ratio) << c.width << "x" << c.height;
        EXPECT_EQ(r.widthBound, c.widthBound) << c.width << "x" << c.height;
        EXPECT_EQ(r.windowPosition, c.position) << c.width << "x" << c.height;
        const double ratio = WToF(r.ratioText);
        EXPECT_LE(r.windowPosition.y + DisplayedLength(c.height, ratio) + 21, c.work.bottom);
        EXPECT_LE(r.windowPosition.x + DisplayedLength(c.width, ratio) + 2, c.work.right);
    }
    EXPECT_EQ(FitToMonitorFramed({0, 0, 1920, 1080}, 1, 1, frame).ratioText, "100.00");
}

TEST(DefaultSizeText, StoresTheShortRatio) {
    EXPECT_EQ(DefaultSizeText("0.550"), "0.55");
    EXPECT_EQ(DefaultSizeText("0.333"), "0.333");
    EXPECT_EQ(DefaultSizeText("0.5"), "0.50");
    EXPECT_EQ(DefaultSizeText("10.00"), "10.00");
}

TEST(FixedPointOffset, ImagePixelStaysUnderThePoint) {
    struct Case {
        Point p;
        double oldRatio, newRatio;
        Point offset;
    };
    const Case cases[] = {
        {{101, 51}, 0.5, 2.0, {303, 153}},  // pixel (202, 102) moves from 101 to 404
        {{300, 200}, 1.0, 0.5, {-150, -100}},
        {{33, 7}, 0.333, 0.35, {1, 0}},
        {{0, 0}, 1.0, 3.0, {0, 0}},
    };
    for (const Case& c : cases) {
        const Point off = FixedPointOffset(c.p, c.oldRatio, c.newRatio);
        EXPECT_EQ(off, c.offset) << c.p.x << "," << c.p.y;
        // The window moves by -offset, so the pixel's new client point minus the offset
        // lands on the old client point (to within the truncation of one display pixel).
        const int pixelX = static_cast<int>(c.p.x / c.oldRatio);
        const int newClientX = static_cast<int>(pixelX * c.newRatio);
        EXPECT_LE(std::abs(newClientX - off.x - c.p.x), 1);
    }
}

TEST(MenuSizes, CommandsGiveTheirRatioTexts) {
    ASSERT_NE(MenuSizeOf(32806), nullptr);
    EXPECT_EQ(MenuSizeOf(32806)->ratioText, "0.05");
    EXPECT_EQ(MenuSizeOf(32796)->menuText, "1000% ");
    EXPECT_EQ(MenuSizeOf(32796)->ratioText, "10.00");
    EXPECT_EQ(MenuSizeOf(32794), nullptr);  // Close is no size
    for (const MenuSize& s : kMenuSizes)    // every menu size is a valid display size
        EXPECT_EQ(FormatRatioPercent(s.ratioText, true, 0) + (s.commandId == 32796 ? " " : ""),
                  std::string(s.menuText.substr(s.menuText.find_first_not_of(' '))));
}

}  // namespace
}  // namespace nivora
