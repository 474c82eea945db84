// Texts and decisions of the histogram, profile, statistics and image info windows.
#include <gtest/gtest.h>

#include "analysis/histogram_view_text.h"
#include "analysis/image_info_text.h"
#include "analysis/profile_view_text.h"
#include "analysis/statistics_view_text.h"
#include "analysis/tool_window_text.h"

namespace nivora {
namespace {

// The slot is counted from 0 but titled from 1, so slot 1 reads "[2 ]". The third argument picks
// the file text: "NAME" gives fileName, "FULL" gives sourcePath, and an empty one gives a
// shortened name.
TEST(ToolWindowText, TitlesWithDepthSuffixes) {
    ImageRecord r;
    r.slot = 1;
    r.fileName = "scan.tif";
    r.sourcePath = "/data/scan.tif";
    r.bitsPerSample = 16;
    r.binData = 1;
    // With 16-bit samples, each of the listed depths 16, 12 and 8 has its own suffix. The 11 row
    // holds the rule that a depth without a text adds nothing instead of a made-up one.
    struct Row {
        std::uint32_t valid;
        const char* suffix;
    };
    const Row rows[] = {
        {16, " - 16bit"}, {12, " - Upper 12bit / 16bit"}, {8, " - Upper 8bit / 16bit"}, {11, ""}};
    for (const Row& row : rows) {
        r.validBits = row.valid;
        EXPECT_EQ(ToolWindowTitle(r, kHistogramViewName, "NAME"),
                  std::string(" [2 ]  Histogram View -  scan.tif") + row.suffix);
    }
    r.binData = 0;
    EXPECT_EQ(ToolWindowTitle(r, kVProfileViewName, "FULL"),
              " [2 ]  V-Profile View -  /data/scan.tif");
    // The name is 64 characters long. Only the join of letters and dots is checked, so the exact
    // length at which the name is cut is left open.
    r.fileName = std::string(60, 'a') + ".bmp";
    EXPECT_NE(ToolWindowTitle(r, kHProfileViewName, "").find("aaaaa....."), std::string::npos);
}

// A refused entry opens the dialog once. 70000 is over the limit and is refused against the saved
// "100", but the same 70000 passes silently when it is also the saved text. Empty text, trailing
// letters and a minus sign are refused like a number out of range.
TEST(ToolWindowText, EntryCheckShowsARefusalOnce) {
    struct Row {
        const char* text;
        const char* saved;
        bool passes, dialog;
    };
    const Row rows[] = {
        {"65535", "100", true, false},   {"70000", "100", false, true},
        {"70000", "70000", true, false}, {"", "1", false, true},
        {"12a", "1", false, true},       {"-1", "1", false, true},
    };
    for (const Row& r : rows) {
        const EntryCheck c = CheckEntry(kLevelItemName, r.text, r.saved, 0, 65535);
        EXPECT_EQ(c.passes, r.passes) << r.text;
        EXPECT_EQ(c.showDialog, r.dialog) << r.text;
        // The item name is filled in for passing entries too, so it does not tell whether a dialog
        // is due.
        EXPECT_EQ(c.range.itemName, "Level cursor position");
    }
}

// Levels stop at both ends. The lower stop matters because the level is unsigned, and 0 minus 1
// would wrap to a huge value.
TEST(ToolWindowText, StepsAndArrowToggle) {
    EXPECT_EQ(LevelDown(0), 0u);
    EXPECT_EQ(LevelUp(255, 255), 255u);
    EXPECT_EQ(LevelUp(254, 255), 255u);
    // The caller owns this state and hands it back on each call. Calls alternate between false and
    // true, so one press and release pair moves the line by one step, not two.
    std::uint8_t armed = 0;
    EXPECT_FALSE(ArrowKeyStep(armed));  // the press
    EXPECT_TRUE(ArrowKeyStep(armed));   // its release moves
    EXPECT_FALSE(ArrowKeyStep(armed));
    std::uint8_t tick = 0;
    int raised = 0;
    while (HistogramRefreshStep(tick)) ++raised;
    // The call that ends the loop returns false and is not counted in raised, yet it is a refresh
    // too. Two true returns plus that last one make three.
    EXPECT_EQ(raised + 1, 3);  // the request stays raised for three refreshes
    // The counter is shared with the loop above and must start from 0 again. Here one true return
    // and the closing false make two refreshes.
    tick = 0;
    raised = 0;
    while (ProfileRefreshStep(tick)) ++raised;
    EXPECT_EQ(raised + 1, 2);
}

TEST(HistogramViewText, Texts) {
    // The limits themselves still belong to the smaller unit: 1000000 is written in k and 1000 in
    // plain digits. Small thousands get two decimals (1400 is "1.40k") and larger ones get one
    // (20000 is "20.0k").
    const std::pair<std::uint32_t, const char*> full[] = {{1600000, "1.60M"}, {1000000, "1000.0k"},
                                                          {20000, "20.0k"},   {1400, "1.40k"},
                                                          {1000, "1000"},     {0, "0"}};
    for (auto [v, t] : full) EXPECT_EQ(FullScaleText(v), t) << v;
    EXPECT_EQ(FrequencyText(12000, 100), "Freq. =  12,000 (at 100)");
    ImageRecord r;
    // The four elements differ in each array so that a mixed-up channel shows. The channel number
    // is not the index: channel 1 reads element 2, hence "Min.= 3" below, and channel 4 reads
    // element 3.
    r.statMin = {1, 2, 3, 4};
    r.statMax = {10, 20, 30, 40};
    r.statMean = {1.5, 2.25, 3.125, 1234.5678};
    r.statStd = {0, 0, 0, 0.5};
    const auto all = HistogramStatsTexts(r, 4);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->minimum, "Min.= 4");
    EXPECT_EQ(all->maximum, "Max.= 40");
    EXPECT_EQ(all->mean, "Mean = 1234.568");
    EXPECT_EQ(all->stdDev, "Std.  = 0.500");
    EXPECT_EQ(HistogramStatsTexts(r, 1)->minimum, "Min.= 3");
    // A channel number past 4 gives no texts at all, so callers must test the result before they
    // use it, as the assertion above does.
    EXPECT_FALSE(HistogramStatsTexts(r, 5));
}

// The last pixel of the graph is 100 + 255 = 355. Clicks up to three pixels further right still
// count and are held at 255, while 359 gives no level. On the left there is no such margin: 99 is
// already outside.
TEST(HistogramViewText, ClickOnTheGraph) {
    ImageRecord r;
    r.bitsPerSample = 8;
    struct Row {
        int x;
        std::optional<std::uint32_t> level;
    };
    // Graph at x 100, 256 pixels wide: one level per pixel.
    const Row rows[] = {{99, std::nullopt}, {100, 0u},   {228, 128u},        {355, 255u},
                        {356, 255u},        {358, 255u}, {359, std::nullopt}};
    for (const Row& row : rows)
        EXPECT_EQ(HistogramLevelFromClick(row.x, 100, 256, r), row.level) << row.x;
    r.bitsPerSample = 16;
    r.binData = 1;
    r.validBits = 12;  // the click scale is 16-bit; the level is then brought to 12 bits
    // The click is 128 pixels into the graph, and each pixel spans 256 levels of the 16-bit scale,
    // which makes 32768. Dropping the four unused low bits divides by 16 and gives 2048.
    EXPECT_EQ(HistogramLevelFromClick(228, 100, 256, r), 32768u / 16);
}

// A centred line is the halved sum of the first and last line, rounded down. Without a region, 480
// rows give (0 + 479) / 2 = 239. With the region, rows 100 to 201 give 150 and columns 10 to 19
// give 14.
TEST(ProfileViewText, LinesAndLabels) {
    const ProfileRegion off{};
    const ProfileRegion on{true, 10, 100, 19, 201};
    const auto H = ProfileDirection::Horizontal, V = ProfileDirection::Vertical;
    EXPECT_EQ(CentredLine(H, off, 640, 480), 239);
    EXPECT_EQ(CentredLine(H, off, 640, 481), 240);
    EXPECT_EQ(CentredLine(H, on, 640, 480), 150);
    EXPECT_EQ(CentredLine(V, on, 640, 480), 14);
    // The limits come from the region when it is on and from the image when it is off, so the same
    // step functions serve both cases.
    const LineLimits hl = ProfileLineLimits(H, on, 640, 480);
    EXPECT_EQ(LineAfterButton1274(H, 201, hl), 201);  // DN at the region bottom stays
    EXPECT_EQ(LineAfterButton1274(H, 150, hl), 151);
    EXPECT_EQ(LineAfterButton1276(H, 100, hl), 100);
    // The buttons swap direction with the profile. 1274 adds one to a horizontal line (150 to 151)
    // but moves a vertical one left, so at column 10 it stays, while 1276 goes from 10 to 11.
    const LineLimits vl = ProfileLineLimits(V, on, 640, 480);
    EXPECT_EQ(LineAfterButton1274(V, 10, vl), 10);  // L at the region's left edge stays
    EXPECT_EQ(LineAfterButton1276(V, 10, vl), 11);
    EXPECT_EQ(LineAfterButton1276(V, 639, ProfileLineLimits(V, off, 640, 480)), 639);
    EXPECT_STREQ(ProfileDownText(V), "L");
    EXPECT_STREQ(ProfileUpText(H), "UP");
    // Channel 0 is treated differently by the two calls: a refresh shows channel 4 with the text
    // "-", while opening shows channel 1.
    EXPECT_EQ(ProfileChannelAtRefresh(0).text, "-");
    EXPECT_EQ(ProfileChannelAtRefresh(0).shown, 4u);
    EXPECT_EQ(ProfileChannelAtOpening(0).shown, 1u);
}

TEST(ProfileViewText, ClickAndOpeningLevel) {
    // Graph at (100, 10), 200 x 258: ys' = 1 level per pixel for 8 bits.
    EXPECT_EQ(ProfileLevelFromClick(150, 5, 100, 10, 200, 258, 8), 255u);
    EXPECT_EQ(ProfileLevelFromClick(150, 10, 100, 10, 200, 258, 8), 255u);
    EXPECT_EQ(ProfileLevelFromClick(150, 11, 100, 10, 200, 258, 8), 254u);
    // At one level per pixel from 255 at y 10, level 0 is reached at y 265. The two rows below it
    // are held at 0, just as clicks above the graph are held at 255.
    EXPECT_EQ(ProfileLevelFromClick(150, 267, 100, 10, 200, 258, 8), 0u);
    // The sides are not held like the top and bottom: x 301 lies beyond 100 + 200, so there is no
    // level.
    EXPECT_EQ(ProfileLevelFromClick(301, 50, 100, 10, 200, 258, 8), std::nullopt);
    ImageRecord r;
    EXPECT_EQ(ProfileOpeningLevel(r, 128), 128u);
    r.binData = 1;
    r.validBits = 12;
    // The opening level is given on the 8-bit scale and brought to the valid depth: 128 * 16 =
    // 2048 for 12 bits. The default record above leaves it at 128.
    EXPECT_EQ(ProfileOpeningLevel(r, 128), 2048u);
}

// Client positions are divided by the display ratio, so 201 at 0.5 is column 402. The result is
// held within the image even when inside is false, which means callers must check inside before
// they trust column and row. One pixel beyond an edge still counts as inside.
TEST(StatisticsViewText, ClientToImagePixel) {
    struct Row {
        int x, y;
        double r;
        int col, row;
        bool inside;
    };
    const Row rows[] = {
        {201, 99, 0.5, 402, 198, true},
        {640, 10, 1.0, 639, 10, true},   // one pixel right of the last column
        {641, 10, 1.0, 639, 10, false},  // two pixels right
        {-1, -1, 1.0, 0, 0, true},
        {-2, 5, 1.0, 0, 5, false},
        {10, 481, 1.0, 10, 479, false},
    };
    for (const Row& w : rows) {
        const ImagePixel p = ClientToImagePixel(w.x, w.y, 640, 480, w.r);
        EXPECT_EQ(p.column, w.col) << w.x;
        EXPECT_EQ(p.row, w.row) << w.y;
        EXPECT_EQ(p.inside, w.inside) << w.x;
    }
    // The readout takes its values in R, G, B order, unlike the record's statistics, where channel
    // 1 is element 2. A mono image uses only the first value and puts it on the middle line,
    // leaving the others empty.
    const std::uint16_t v[3] = {1, 2, 3};
    const ReadoutTexts out = ReadoutTextsFor({0, 0, false}, true, v);
    EXPECT_EQ(out.location, "Location = Out of image");
    EXPECT_EQ(out.value2, "Value = N/A");
    const ReadoutTexts mono = ReadoutTextsFor({5, 7, true}, false, v);
    EXPECT_EQ(mono.location, "Location = (5, 7)");
    EXPECT_EQ(mono.value1 + "|" + mono.value2 + "|" + mono.value3, "|Value = 1|");
    const ReadoutTexts colour = ReadoutTextsFor({5, 7, true}, true, v);
    EXPECT_EQ(colour.value1 + "|" + colour.value3, "Value R = 1|Value B = 3");
}

TEST(StatisticsViewText, Texts) {
    ImageRecord r;
    r.statMax = {10, 20, 30, 40};
    r.statMean = {0, 1.0 / 3, 2, 3};
    r.statStd = {0, 0.1236, 0, 0};
    const auto g = StatisticsTextsFor(r, 2);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->maximum, "20");
    EXPECT_EQ(g->mean, "0.333");
    EXPECT_EQ(g->stdDev, "0.124");
    EXPECT_FALSE(StatisticsTextsFor(r, 9));
    EXPECT_EQ(StatisticsTitle(0), " [1 ]  Statistics View ");
    // Both corners belong to the region, so the width is 109 - 10 + 1 = 100 and the height 69 - 20
    // + 1 = 50.
    EXPECT_EQ(RegionSizeLine(10, 20, 109, 69), "Region = 100 x 50");
    EXPECT_EQ(DisplaySizeLine("0.5"), "Display Size = 50%");
    // The far edges are scaled from one past the last pixel: 110 * 0.5 = 55 and 70 * 0.5 = 35.
    // Scaling 109 and 69 would cut the last column and row short.
    EXPECT_EQ(RegionCanvasRectAtOpening(10, 20, 109, 69, "0.5"), (CanvasRect{5, 10, 55, 35}));
    EXPECT_STREQ(StatisticsChannelButton(1).caption, "R");
    EXPECT_EQ(StatisticsChannelButton(3).look.face.b, 251);
    EXPECT_STREQ(StatisticsChannelButton(4).caption, "RGB");
}

// CORNER, MOVE and H-V can only be pressed with the region on; a running mode shows on its
// own button only.
TEST(StatisticsViewText, ButtonLooksFollowTheRegionAndItsModes) {
    using L = ButtonLook;
    // The first row sets every mode with the region off, to prove that the region decides first:
    // the modes stay unavailable and the caption stays "H-V ON". Captions name what the next press
    // does, so a region that is on reads "REGION OFF".
    const struct {
        bool regionOn, corner, move, dialog;
        const char* regionCaption;
        ButtonLook region, cornerLook, moveLook;
        const char* coordinatesCaption;
        ButtonLook coordinates;
    } rows[] = {
        {false, true, true, true, "REGION ON", L::Ready, L::Unavailable, L::Unavailable, "H-V ON",
         L::Unavailable},
        {true, true, false, true, "REGION OFF", L::Editing, L::ModeActive, L::Ready, "H-V OFF",
         L::Ready},
        {true, false, true, false, "REGION OFF", L::Editing, L::Ready, L::ModeActive, "H-V ON",
         L::Ready},
    };
    for (const auto& r : rows) {
        const StatisticsLooks looks = StatisticsLooksOf(r.regionOn, r.corner, r.move, r.dialog);
        EXPECT_STREQ(looks.regionCaption, r.regionCaption);
        EXPECT_EQ(looks.region, r.region);
        EXPECT_EQ(looks.corner, r.cornerLook);
        EXPECT_EQ(looks.move, r.moveLook);
        EXPECT_STREQ(looks.coordinatesCaption, r.coordinatesCaption);
        EXPECT_EQ(looks.coordinates, r.coordinates);
        EXPECT_EQ(looks.regionSizeEnabled, r.regionOn);
    }
}

TEST(ImageInfoText, Lines) {
    ImageRecord r;
    EXPECT_EQ(ImageInfoPixelCountLine(4000, 3000), "Total Number of Pixels:   12,000,000");
    const RegionLines on = ImageInfoRegionLines(true, 0, 0, 99, 49);
    EXPECT_EQ(on.size, "Reigion (HxV) :100 x 50");
    EXPECT_EQ(on.count, "Reigion (Total) :   5,000");
    EXPECT_EQ(ImageInfoRegionLines(false, 0, 0, 99, 49).size, "");
    EXPECT_EQ(ImageInfoSizeLine(4000, 3000), "Image Size (HxV): 4000 x 3000");
    EXPECT_EQ(ImageInfoDisplayLine("0.5"), "Display Size: 50%");
    // The page index counts from 0. A single page gives no line unless pages were left out, since
    // the user must then still be told.
    EXPECT_EQ(ImageInfoPageLine(0, 1, 0), "");
    EXPECT_EQ(ImageInfoPageLine(2, 200, 0), "Page 3 of 200");
    EXPECT_EQ(ImageInfoPageLine(0, 1, 1), "Page 1 of 1, 1 left out");
    EXPECT_EQ(ImageInfoPageLine(9, 10, 2), "Page 10 of 10, 2 left out");
    EXPECT_EQ(ImageInfoTitle(2), " [3 ]  Image info. ");
    EXPECT_EQ(ImageInfoFolderLine("/data/a.tif"), "/data/");
    r.bmpBitCount = 24;
    EXPECT_EQ(ImageInfoFormatLine(r, "8bit  RGB  BMP "), "File Format:  8bit  RGB  BMP  (24)");
    // The bit count must be cleared first, as it would otherwise still describe a BMP while the
    // TIFF fields below are tested.
    r.bmpBitCount = 0;
    r.fileKind = 2;
    r.tiffBitsPerSample = 16;
    r.validBits = 12;
    EXPECT_EQ(ImageInfoFormatLine(r, "X"), "File Format:  X (Upper 12 bits Valid)");
    // The note on valid bits appears only when they do not fill the stored sample: 12 of 16 is
    // noted, 12 of 12 is not.
    r.tiffBitsPerSample = 12;
    EXPECT_EQ(ImageInfoFormatLine(r, "X"), "File Format:  X");
}

}  // namespace
}  // namespace nivora
