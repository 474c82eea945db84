/*
 * Drives the statistics window and the region coordinates dialog it opens. Buttons write the
 * region, corner and move modes into the viewer's state and raise signals for the other windows,
 * while the readout and statistics are fetched from that state as the clock advances. The region
 * governs the rest: without it the corner, move and coordinates buttons are greyed and an open
 * coordinates dialog closes on its tick. The dialog checks typed edges before it changes the
 * region, so a refused entry leaves the old region in place.
 */
#include <gtest/gtest.h>

#include "analysis/windows/statistics_window.h"
#include "harness/drive.h"
#include "harness/harness.h"
#include "resources/confirm_err_ids.h"
#include "resources/coordinate_ids.h"
#include "resources/statistics_ids.h"
#include "tool_viewer.h"
#include "viewer/windows/coordinate_dialog.h"

namespace nivora {
namespace {

using harness::Click;
using testing_support::ToolViewer;

// As the viewer opens it: the slot flags the window open first.
CStatistics* OpenFlagged(ToolViewer& v) {
    // Open does not rely on this, as other tests call it directly, but the closing test needs the
    // flag at 1 to see it fall.
    SlotSignalsOf(0).statisticsOpen = 1;
    return CStatistics::Open(v.state, nullptr);
}

TEST(StatisticsWindow, RegionOnAndOffWithTheCoordinatesDialogOpen) {
    harness::Harness h;
    ToolViewer v(640, 480, false);
    SlotSignals& s = SlotSignalsOf(0);
    CStatistics* w = OpenFlagged(v);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetTitle(), " [1 ]  Statistics View ");
    EXPECT_FALSE(
        w->IsItemEnabled(statistics_ids::kCorner));  // CORNER unavailable while the region is off
    EXPECT_FALSE(
        w->IsItemShown(statistics_ids::kChannel));  // no channel button for a monochrome image

    ASSERT_TRUE(Click(*w, statistics_ids::kRegion));
    EXPECT_EQ(v.state.regionOn, 1);
    EXPECT_EQ(w->GetItemText(statistics_ids::kRegion), "REGION OFF");
    EXPECT_TRUE(w->IsItemEnabled(statistics_ids::kCorner));
    EXPECT_TRUE(w->IsItemEnabled(statistics_ids::kRegionSize));
    ASSERT_TRUE(Click(*w, statistics_ids::kCoordinates));
    EXPECT_EQ(w->GetItemText(statistics_ids::kCoordinates), "H-V OFF");
    ui::Dialog* coordinates = harness::FindWindow(coordinate_ids::kTemplate);
    ASSERT_NE(coordinates, nullptr);
    EXPECT_EQ(coordinates->GetTitle(), " [1 ]  Region Coordinates");
    // The region starts at columns 10 to 109 and rows 20 to 69, both ends included, which is the
    // 100 x 50 shown further down.
    EXPECT_EQ(coordinates->GetItemText(coordinate_ids::kRight), "109");
    EXPECT_EQ(s.coordinateDialogOpen, 1);
    h.Clock().Advance(100);

    // Cleared so that the values seen after the click are raised by the click itself.
    s.histogramRefresh = s.hProfileRefresh = 0;
    ASSERT_TRUE(Click(*w, statistics_ids::kRegion));  // REGION OFF
    EXPECT_EQ(v.state.regionOn, 0);
    // Switching the region off also hides both markers and asks the histogram and profile windows
    // to refresh, as the area they cover has changed.
    EXPECT_EQ(v.state.markerAHide, 1);
    EXPECT_EQ(v.state.markerBHide, 1);
    EXPECT_EQ(s.histogramRefresh, 1);
    EXPECT_EQ(s.hProfileRefresh, 1);
    EXPECT_EQ(v.relayout, 1);
    EXPECT_FALSE(w->IsItemEnabled(statistics_ids::kRegionSize));
    EXPECT_EQ(w->GetItemText(statistics_ids::kRegionSize),
              "Region = 100 x 50");  // still the size, greyed
    // The dialog is not closed within the click. It goes on its own tick, and the button caption
    // follows.
    h.Clock().Advance(100);
    EXPECT_EQ(harness::FindWindow(coordinate_ids::kTemplate), nullptr);
    EXPECT_EQ(s.coordinateDialogOpen, 0);
    // The dialog is gone, but with the region off H-V stays unavailable.
    EXPECT_EQ(w->GetItemText(statistics_ids::kCoordinates), "H-V ON");
    EXPECT_FALSE(w->IsItemEnabled(statistics_ids::kCoordinates));
    EXPECT_FALSE(w->IsItemEnabled(statistics_ids::kCorner));
    ASSERT_TRUE(Click(*w, statistics_ids::kRegion));  // REGION ON again: H-V opens a new dialog
    ASSERT_TRUE(Click(*w, statistics_ids::kCoordinates));
    EXPECT_NE(harness::FindWindow(coordinate_ids::kTemplate), nullptr);
}

TEST(StatisticsWindow, ReadoutStatisticsAndChannelButton) {
    harness::Harness h;
    ToolViewer v(640, 480, true);
    v.state.record.displayRatio = "0.5";
    // The channel checks below show the order of these entries: blue, green, red, then all
    // channels, so R shows 30 and B shows 10.
    v.state.record.statMax = {10, 20, 30, 40};
    v.state.record.statMean = {1, 2, 3, 4.25};
    // Unlike the statistics, these values are in red, green, blue order.
    v.state.cursorValue = {7, 8, 9};
    CStatistics* w = CStatistics::Open(v.state, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetItemText(statistics_ids::kDisplaySize), "Display Size = 50%");
    // Client positions are divided by the display ratio to get image positions: 201 / 0.5 = 402
    // and 99 / 0.5 = 198.
    v.state.cursorClientX = 201;
    v.state.cursorClientY = 99;
    h.Clock().Advance(100);
    EXPECT_EQ(w->GetItemText(statistics_ids::kLocation), "Location = (402, 198)");
    EXPECT_EQ(w->GetItemText(statistics_ids::kValue1), "Value R = 7");
    EXPECT_EQ(w->GetItemText(statistics_ids::kValue3), "Value B = 9");
    EXPECT_EQ(w->GetItemText(statistics_ids::kMax), "40");
    EXPECT_EQ(w->GetItemText(statistics_ids::kMean), "4.250");
    EXPECT_EQ(w->GetItemText(statistics_ids::kChannel), "RGB");
    const char* captions[] = {"R", "G", "B", "RGB"};
    const char* maxima[] = {"30", "20", "10", "40"};
    // The button starts on RGB, so the four clicks go once round the cycle, and the maximum has to
    // change along with the caption.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Click(*w, statistics_ids::kChannel));
        h.Clock().Advance(100);
        EXPECT_EQ(w->GetItemText(statistics_ids::kChannel), captions[i]);
        EXPECT_EQ(w->GetItemText(statistics_ids::kMax), maxima[i]);
    }
    v.state.cursorClientX = 1282;  // two image pixels right of the last column at 0.5
    // 1282 / 0.5 = 2564 is past the last column, 639, so the readout must drop the old pixel
    // values and not keep showing them.
    h.Clock().Advance(100);
    EXPECT_EQ(w->GetItemText(statistics_ids::kLocation), "Location = Out of image");
    EXPECT_EQ(w->GetItemText(statistics_ids::kValue2), "Value = N/A");
}

TEST(StatisticsWindow, CornerAndMoveButtons) {
    harness::Harness h;
    ToolViewer v(640, 480, false);
    CStatistics* w = CStatistics::Open(v.state, nullptr);
    ASSERT_NE(w, nullptr);
    SlotSignals& s = SlotSignalsOf(0);
    ASSERT_TRUE(Click(*w, statistics_ids::kRegion));
    ASSERT_TRUE(Click(*w, statistics_ids::kCorner));
    EXPECT_EQ(v.state.cornerMode, 1);
    EXPECT_EQ(v.state.markerAShow, 1);
    // The two modes exclude each other: switching MOVE on ends corner mode.
    ASSERT_TRUE(Click(*w, statistics_ids::kMove));
    EXPECT_EQ(v.state.moveMode, 1);
    EXPECT_EQ(v.state.cornerMode, 0);
    EXPECT_EQ(v.state.markerBShow, 1);
    // These fields of the window act as requests from outside. The next tick takes them up, ends
    // move mode and hides marker B.
    w->cornerButtonRefresh = 1;
    w->moveButtonRefresh = 1;
    // Reset by hand, so that the 1 found after the advance was set by that tick.
    v.state.markerBHide = 0;
    h.Clock().Advance(100);
    EXPECT_EQ(v.state.moveMode, 0);
    EXPECT_EQ(v.state.markerBHide, 1);
    s.regionEditNotify = 0;
    ASSERT_TRUE(Click(*w, statistics_ids::kRegion));  // off: MOVE is unavailable
    // Click returns false for an item that is not available, which is how the test sees that MOVE
    // is greyed.
    EXPECT_FALSE(Click(*w, statistics_ids::kMove));
}

// The three ways out: the close box, the viewer's request, and destruction otherwise.
TEST(StatisticsWindow, Closing) {
    harness::Harness h;
    ToolViewer v(640, 480, false);
    SlotSignals& s = SlotSignalsOf(0);
    CStatistics* w = OpenFlagged(v);
    ASSERT_NE(w, nullptr);
    Click(*w, statistics_ids::kRegion);
    // The close box also switches the region off, tells the slot through regionOffRequest, and
    // clears the state's pointer, so that nobody uses the window after it is gone.
    harness::CloseBox(*w);
    EXPECT_EQ(s.statisticsOpen, 0);
    EXPECT_EQ(v.state.regionOn, 0);
    EXPECT_EQ(s.regionOffRequest, 1);
    EXPECT_EQ(v.state.statisticsWindow, nullptr);
    EXPECT_EQ(harness::FindWindow(statistics_ids::kTemplate), nullptr);

    w = OpenFlagged(v);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(v.state.statisticsWindow, w);
    // The second way out: the requests are raised, the viewer is marked closed, and the window
    // goes on the next advance.
    RaiseViewerCloseRequests(s);
    s.viewerOpen = 0;
    h.Clock().Advance(100);
    EXPECT_EQ(harness::FindWindow(statistics_ids::kTemplate), nullptr);
    EXPECT_EQ(s.statisticsOpen, 0);
    EXPECT_EQ(v.state.statisticsWindow, nullptr);

    // The part above marked the viewer closed, so it is set open again before another window is
    // opened.
    s.viewerOpen = 1;
    w = OpenFlagged(v);
    ASSERT_NE(w, nullptr);
    Click(*w, statistics_ids::kRegion);
    // Corner mode is switched on so that the destruction below has a mode to end. A mode left on
    // would have no button to end it.
    Click(*w, statistics_ids::kCorner);
    ASSERT_EQ(v.state.cornerMode, 1);
    w->DestroyWindow();
    EXPECT_EQ(v.state.cornerMode, 0);
    EXPECT_EQ(v.state.statisticsWindow, nullptr);
}

TEST(CoordinateDialog, ChecksAndMessages) {
    harness::Harness h;
    ToolViewer v(640, 480, false);
    v.state.regionOn = 1;
    // Handed to the dialog, which sets both to 1 when EDIT is clicked.
    std::uint8_t corner = 0, move = 0;
    CCoordinate* c = CCoordinate::Open(v.state, corner, move, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsItemEnabled(coordinate_ids::kEnter));
    ASSERT_TRUE(Click(*c, coordinate_ids::kEdit));  // EDIT
    EXPECT_EQ(v.state.coordinateEditMode, 1);
    EXPECT_EQ(corner, 1);
    EXPECT_EQ(move, 1);
    EXPECT_TRUE(c->IsItemEnabled(coordinate_ids::kEnter));

    // One past the last column of a 640-pixel line. Valid columns are 0 to 639.
    harness::TypeText(*c, coordinate_ids::kRight, "640");
    ASSERT_TRUE(Click(*c, coordinate_ids::kEnter));
    const harness::Shown* box = h.Record().Last(harness::Shown::Kind::MessageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(0), "Invalid value in \"right\"");
    EXPECT_EQ(box->title, "Error");
    EXPECT_EQ(box->icon, services::MessageIcon::Exclamation);
    // A refused edge changes nothing: the region stays as it was, and the entry is put back to
    // 109.
    EXPECT_EQ(v.state.regionRect, (Region{10, 20, 109, 69}));
    EXPECT_EQ(c->GetItemText(coordinate_ids::kRight), "109");

    // Now each number is within the image, but both pairs are reversed. The range check passes and
    // the order check has to refuse them.
    harness::TypeText(*c, coordinate_ids::kTop, "300");
    harness::TypeText(*c, coordinate_ids::kBottom, "200");
    harness::TypeText(*c, coordinate_ids::kLeft, "50");
    harness::TypeText(*c, coordinate_ids::kRight, "10");
    // Set before the key press because the dialog is answered inside it. The texts speak of top
    // and bottom, though left 50 and right 10 are reversed as well.
    h.User().OnModal([](ui::Dialog& d) {
        EXPECT_NE(d.GetTitle().find("- Error"), std::string::npos);
        EXPECT_EQ(d.GetItemText(confirm_err_ids::kTop), "Top = 300 , Bottom = 200");
        EXPECT_EQ(d.GetItemText(confirm_err_ids::kBottom), "Must be : Top <= Bottom");
        harness::Click(d, 1);
    });
    // One message box has already been shown, so the count is compared with its earlier value and
    // not with zero.
    const int boxes = h.Record().Count(harness::Shown::Kind::MessageBox);
    harness::PressKey(*c, ui::key::kEnter);
    EXPECT_EQ(h.Record().Count(harness::Shown::Kind::MessageBox), boxes);  // values in range
    EXPECT_EQ(v.state.regionRect, (Region{10, 20, 109, 69}));

    // The four edges of the whole image, the largest region that can be accepted. Enter applies
    // them as the button does, and viewChanged is raised for the viewer.
    harness::TypeText(*c, coordinate_ids::kTop, "0");
    harness::TypeText(*c, coordinate_ids::kBottom, "479");
    harness::TypeText(*c, coordinate_ids::kLeft, "0");
    harness::TypeText(*c, coordinate_ids::kRight, "639");
    harness::PressKey(*c, ui::key::kEnter);
    EXPECT_EQ(v.state.regionRect, (Region{0, 0, 639, 479}));
    EXPECT_EQ(SlotSignalsOf(0).viewChanged, 1);
}

}  // namespace
}  // namespace nivora
