// What the viewer draws and what its measuring windows show belong to one region: after
// typed coordinates, after the line rules, at every display size, while a large region is
// counted in the background.
#include <cstdlib>
#include <memory>

#include "analysis/histogram_view_text.h"
#include "core/analysis/manual_runner.h"
#include "resources/coordinate_ids.h"
#include "resources/histogram_ids.h"
#include "resources/statistics_ids.h"
#include "viewer/canvas_render.h"
#include "viewer_fixture.h"

namespace nivora::viewer_test {

using namespace display_ids;
using testing_support::ManualRunner;
namespace {

ui::Rgb PixelOf(const ui::Image& img, int x, int y) {
    const std::size_t i = (std::size_t(y) * img.width + x) * 3;
    return ui::Rgb{img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]};
}

class MeasuringViewsTest : public ViewerTest {
  protected:
    void Choose(CDisplay& v, int command) {
        h.User().AnswerPopupMenu(command);
        harness::ContextMenu(v, ClientOrigin(v));
    }
    // Statistics window, REGION ON, H-V ON: the coordinates dialog of the viewer.
    ui::Dialog* OpenCoordinates(CDisplay& v) {
        Choose(v, kCmdStatistics);
        ui::Dialog* stats = harness::FindWindow(statistics_ids::kTemplate);
        EXPECT_NE(stats, nullptr);
        if (stats == nullptr) return nullptr;
        harness::Click(*stats, statistics_ids::kRegion);
        h.Clock().Advance(100);
        harness::Click(*stats, statistics_ids::kCoordinates);
        h.Clock().Advance(100);
        return harness::FindWindow(coordinate_ids::kTemplate);
    }
    void TypeRegion(ui::Dialog& c, int l, int t, int r, int b) {
        harness::TypeText(c, coordinate_ids::kLeft, std::to_string(l));
        harness::TypeText(c, coordinate_ids::kTop, std::to_string(t));
        harness::TypeText(c, coordinate_ids::kRight, std::to_string(r));
        harness::TypeText(c, coordinate_ids::kBottom, std::to_string(b));
        harness::PressKey(c, ui::key::kEnter);
    }
};

TEST_F(MeasuringViewsTest, HistogramFollowsTypedCoordinates) {
    CDisplay* v = Open(BmpRecord(40, 30, "1.00"));  // left half (32, 64, 128), right white
    ui::Dialog* coordinates = OpenCoordinates(*v);
    ASSERT_NE(coordinates, nullptr);
    Choose(*v, kCmdHistogram);
    ui::Dialog* histogram = harness::FindWindow(histogram_ids::kTemplate);
    ASSERT_NE(histogram, nullptr);
    h.Clock().Advance(300);
    const std::string wholeMin = histogram->GetItemText(histogram_ids::kMin);

    TypeRegion(*coordinates, 25, 5, 35, 20);  // white only
    ASSERT_EQ(v->regionRect, (Region{25, 5, 35, 20}));
    h.Clock().Advance(300);
    EXPECT_EQ(v->histograms[2][255], 11u * 16u);  // the bins are the new region's
    const auto shown = HistogramStatsTexts(v->record, v->channelSelection[0]);
    ASSERT_TRUE(shown.has_value());
    // ... and so are the window's figures.
    EXPECT_EQ(histogram->GetItemText(histogram_ids::kMin), shown->minimum);
    EXPECT_EQ(histogram->GetItemText(histogram_ids::kMean), shown->mean);
    EXPECT_NE(histogram->GetItemText(histogram_ids::kMin), wholeMin);
}

TEST_F(MeasuringViewsTest, LinesAreDrawnWhereTheProfileWindowsReadThem) {
    CDisplay* v = Open(BmpRecord(40, 30, "2.00"));
    Choose(*v, kCmdHProfile);
    Choose(*v, kCmdVProfile);
    h.Clock().Advance(200);
    ASSERT_EQ(Slot().hLineRow, 14);  // the middle of an even height
    ASSERT_EQ(Slot().vLineColumn, 19);
    ui::Dialog* coordinates = OpenCoordinates(*v);
    ASSERT_NE(coordinates, nullptr);

    // A region away from both lines: the line rules move them to its middle.
    TypeRegion(*coordinates, 2, 2, 9, 7);
    h.Clock().Advance(300);
    EXPECT_EQ(Slot().hLineRow, 4);
    EXPECT_EQ(Slot().vLineColumn, 5);
    EXPECT_EQ(v->canvas.State().hLineRow, 4);
    EXPECT_EQ(v->canvas.State().vLineColumn, 5);
    // At 2.0 row 4 is drawn on canvas row 9 and column 5 on canvas column 11 (inside the
    // region, which is not tinted).
    const ui::Image shot = harness::GrabItem(*v, kCanvas);
    const ui::Rgb line = LinePenColour(v->canvas.State().lineColour);
    EXPECT_EQ(PixelOf(shot, 8, 9), line);
    EXPECT_EQ(PixelOf(shot, 11, 6), line);
    // Nothing left where the lines were: canvas row 29 and column 39 look like their
    // neighbours.
    EXPECT_EQ(PixelOf(shot, 30, 29), PixelOf(shot, 30, 33));
    EXPECT_EQ(PixelOf(shot, 39, 40), PixelOf(shot, 35, 40));
}

// A region too large for the tick is counted in the background: until its count is taken the
// windows keep the figures of the region counted before, at the first tick after it is ready
// they show the new region's, and a count that finishes after a newer region was counted is
// dropped.
TEST_F(MeasuringViewsTest, BackgroundCountsReplaceTheFiguresOnlyByNewerOnes) {
    CDisplay* v = Open(BmpRecord(40, 30, "1.00"));  // left half (32, 64, 128), right white
    auto owned = std::make_unique<ManualRunner>();
    ManualRunner& runner = *owned;
    v->UseRegionAnalysisForTesting(std::move(owned), 1000);  // samples counted in the tick
    ui::Dialog* coordinates = OpenCoordinates(*v);
    ASSERT_NE(coordinates, nullptr);
    ui::Dialog* stats = harness::FindWindow(statistics_ids::kTemplate);
    ASSERT_NE(stats, nullptr);
    Choose(*v, kCmdHistogram);
    ui::Dialog* histogram = harness::FindWindow(histogram_ids::kTemplate);
    ASSERT_NE(histogram, nullptr);
    auto expectFigures = [&](const char* max, const char* min, const char* mean) {
        EXPECT_EQ(stats->GetItemText(statistics_ids::kMax), max);
        EXPECT_EQ(stats->GetItemText(statistics_ids::kMin), min);
        EXPECT_EQ(stats->GetItemText(statistics_ids::kMean), mean);
        EXPECT_EQ(histogram->GetItemText(histogram_ids::kMean), std::string("Mean = ") + mean);
    };

    TypeRegion(*coordinates, 2, 2, 9, 7);  // 144 samples of the left half: in the tick
    h.Clock().Advance(300);
    ASSERT_FALSE(runner.Started());
    expectFigures("128", "32", "74.667");

    TypeRegion(*coordinates, 0, 0, 39, 29);  // the whole image, 3600 samples
    h.Clock().Advance(300);
    ASSERT_TRUE(runner.Started());
    expectFigures("128", "32", "74.667");
    EXPECT_EQ(v->histograms[2][255], 0u);  // the bins stay the left half's too
    EXPECT_EQ(stats->GetItemText(statistics_ids::kRegionSize), "Region = 40 x 30");

    runner.Finish();
    h.Clock().Advance(CDisplay::kTickMilliseconds);
    EXPECT_EQ(v->record.statMax[3], 255);
    EXPECT_EQ(v->histograms[2][255], 600u);
    h.Clock().Advance(300);
    expectFigures("255", "32", "164.833");  // (600 x (32 + 64 + 128) + 1800 x 255) / 3600

    TypeRegion(*coordinates, 0, 0, 39, 14);  // the top half, 1800 samples: in the background
    h.Clock().Advance(300);
    ASSERT_TRUE(runner.Started());
    TypeRegion(*coordinates, 25, 5, 35, 20);  // white only, 528 samples: in the tick
    h.Clock().Advance(300);
    expectFigures("255", "255", "255.000");
    // Columns 0..29, 2700 samples: waits for the top half's count, which finishes now and is
    // older than what is shown.
    TypeRegion(*coordinates, 0, 0, 29, 29);
    h.Clock().Advance(300);
    runner.Finish();
    h.Clock().Advance(300);
    expectFigures("255", "255", "255.000");
    EXPECT_EQ(v->histograms[2][255], 11u * 16u);
    ASSERT_TRUE(runner.Started());  // the newest region's count
    runner.Finish();
    h.Clock().Advance(300);
    expectFigures("255", "32", "134.778");  // (600 x 224 + 900 x 255) / 2700
}

TEST_F(MeasuringViewsTest, SmallRatiosAverageTheWholeImage) {
    // White, with black in the last 40 columns and the last 40 rows: at 1 % the canvas is
    // 6 x 4, and its last column and row average source columns and rows up to the edge.
    const std::string path = (dir / "edges.bmp").string();
    const std::string cmd =
        "convert -size 640x480 xc:white -fill black -draw 'rectangle "
        "600,0 639,479' -draw 'rectangle 0,440 639,479' -type TrueColor "
        "'BMP3:" +
        path + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ImageRecord r = BmpRecord(640, 480, "0.01");
    std::filesystem::copy_file(path, r.displayBitmapPath,
                               std::filesystem::copy_options::overwrite_existing);
    CDisplay* v = Open(r);
    const ui::Image shot = harness::GrabItem(*v, kCanvas);
    ASSERT_GE(shot.width, 6);
    ASSERT_GE(shot.height, 4);
    EXPECT_EQ(PixelOf(shot, 2, 1), (ui::Rgb{255, 255, 255}));
    // Column 5 takes columns 533..639 (40 of them black), row 3 rows 360..479 (40 black).
    EXPECT_LT(PixelOf(shot, 5, 1).r, 200);
    EXPECT_LT(PixelOf(shot, 2, 3).r, 200);
}

}  // namespace
}  // namespace nivora::viewer_test
