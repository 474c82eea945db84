#include <gtest/gtest.h>

#include "analysis/windows/statistics_window.h"
#include "harness/drive.h"
#include "harness/harness.h"
#include "tool_viewer.h"
#include "viewer/windows/coordinate_dialog.h"

namespace nivora {
namespace {

using harness::Click;
using testing_support::ToolViewer;

// As the viewer opens it: the slot flags the window open first.
CStatistics* OpenFlagged(ToolViewer& v) {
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
    EXPECT_FALSE(w->IsItemEnabled(1057));  // CORNER unavailable while the region is off
    EXPECT_FALSE(w->IsItemShown(1006));    // no channel button for a monochrome image

    ASSERT_TRUE(Click(*w, 1056));
    EXPECT_EQ(v.state.regionOn, 1);
    EXPECT_EQ(w->GetItemText(1056), "REGION OFF");
    EXPECT_TRUE(w->IsItemEnabled(1057));
    EXPECT_TRUE(w->IsItemEnabled(1225));
    ASSERT_TRUE(Click(*w, 1062));
    EXPECT_EQ(w->GetItemText(1062), "H-V OFF");
    ui::Dialog* coordinates = harness::FindWindow(CCoordinate::kTemplateId);
    ASSERT_NE(coordinates, nullptr);
    EXPECT_EQ(coordinates->GetTitle(), " [1 ]  Region Coordinates");
    EXPECT_EQ(coordinates->GetItemText(1176), "109");
    EXPECT_EQ(s.coordinateDialogOpen, 1);
    h.Clock().Advance(100);

    s.histogramRefresh = s.hProfileRefresh = 0;
    ASSERT_TRUE(Click(*w, 1056));  // REGION OFF
    EXPECT_EQ(v.state.regionOn, 0);
    EXPECT_EQ(v.state.markerAHide, 1);
    EXPECT_EQ(v.state.markerBHide, 1);
    EXPECT_EQ(s.histogramRefresh, 1);
    EXPECT_EQ(s.hProfileRefresh, 1);
    EXPECT_EQ(v.relayout, 1);
    EXPECT_FALSE(w->IsItemEnabled(1225));
    EXPECT_EQ(w->GetItemText(1225), "Region = 100 x 50");  // still the size, greyed
    h.Clock().Advance(100);
    EXPECT_EQ(harness::FindWindow(CCoordinate::kTemplateId), nullptr);
    EXPECT_EQ(s.coordinateDialogOpen, 0);
    // The dialog is gone, but with the region off H-V stays unavailable.
    EXPECT_EQ(w->GetItemText(1062), "H-V ON");
    EXPECT_FALSE(w->IsItemEnabled(1062));
    EXPECT_FALSE(w->IsItemEnabled(1057));
    ASSERT_TRUE(Click(*w, 1056));  // REGION ON again: H-V opens a new dialog
    ASSERT_TRUE(Click(*w, 1062));
    EXPECT_NE(harness::FindWindow(CCoordinate::kTemplateId), nullptr);
}

TEST(StatisticsWindow, ReadoutStatisticsAndChannelButton) {
    harness::Harness h;
    ToolViewer v(640, 480, true);
    v.state.record.displayRatio = "0.5";
    v.state.record.statMax = {10, 20, 30, 40};
    v.state.record.statMean = {1, 2, 3, 4.25};
    v.state.cursorValue = {7, 8, 9};
    CStatistics* w = CStatistics::Open(v.state, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetItemText(1227), "Display Size = 50%");
    v.state.cursorClientX = 201;
    v.state.cursorClientY = 99;
    h.Clock().Advance(100);
    EXPECT_EQ(w->GetItemText(1237), "Location = (402, 198)");
    EXPECT_EQ(w->GetItemText(1239), "Value R = 7");
    EXPECT_EQ(w->GetItemText(1241), "Value B = 9");
    EXPECT_EQ(w->GetItemText(1173), "40");
    EXPECT_EQ(w->GetItemText(1176), "4.250");
    EXPECT_EQ(w->GetItemText(1006), "RGB");
    const char* captions[] = {"R", "G", "B", "RGB"};
    const char* maxima[] = {"30", "20", "10", "40"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Click(*w, 1006));
        h.Clock().Advance(100);
        EXPECT_EQ(w->GetItemText(1006), captions[i]);
        EXPECT_EQ(w->GetItemText(1173), maxima[i]);
    }
    v.state.cursorClientX = 1282;  // two image pixels right of the last column at 0.5
    h.Clock().Advance(100);
    EXPECT_EQ(w->GetItemText(1237), "Location = Out of image");
    EXPECT_EQ(w->GetItemText(1240), "Value = N/A");
}

TEST(StatisticsWindow, CornerAndMoveButtons) {
    harness::Harness h;
    ToolViewer v(640, 480, false);
    CStatistics* w = CStatistics::Open(v.state, nullptr);
    ASSERT_NE(w, nullptr);
    SlotSignals& s = SlotSignalsOf(0);
    ASSERT_TRUE(Click(*w, 1056));
    ASSERT_TRUE(Click(*w, 1057));
    EXPECT_EQ(v.state.cornerMode, 1);
    EXPECT_EQ(v.state.markerAShow, 1);
    ASSERT_TRUE(Click(*w, 1058));
    EXPECT_EQ(v.state.moveMode, 1);
    EXPECT_EQ(v.state.cornerMode, 0);
    EXPECT_EQ(v.state.markerBShow, 1);
    w->cornerButtonRefresh = 1;
    w->moveButtonRefresh = 1;
    v.state.markerBHide = 0;
    h.Clock().Advance(100);
    EXPECT_EQ(v.state.moveMode, 0);
    EXPECT_EQ(v.state.markerBHide, 1);
    s.regionEditNotify = 0;
    ASSERT_TRUE(Click(*w, 1056));  // off: MOVE is unavailable
    EXPECT_FALSE(Click(*w, 1058));
}

// The three ways out: the close box, the viewer's request, and destruction otherwise.
TEST(StatisticsWindow, Closing) {
    harness::Harness h;
    ToolViewer v(640, 480, false);
    SlotSignals& s = SlotSignalsOf(0);
    CStatistics* w = OpenFlagged(v);
    ASSERT_NE(w, nullptr);
    Click(*w, 1056);
    harness::CloseBox(*w);
    EXPECT_EQ(s.statisticsOpen, 0);
    EXPECT_EQ(v.state.regionOn, 0);
    EXPECT_EQ(s.regionOffRequest, 1);
    EXPECT_EQ(v.state.statisticsWindow, nullptr);
    EXPECT_EQ(harness::FindWindow(CStatistics::kTemplateId), nullptr);

    w = OpenFlagged(v);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(v.state.statisticsWindow, w);
    RaiseViewerCloseRequests(s);
    s.viewerOpen = 0;
    h.Clock().Advance(100);
    EXPECT_EQ(harness::FindWindow(CStatistics::kTemplateId), nullptr);
    EXPECT_EQ(s.statisticsOpen, 0);
    EXPECT_EQ(v.state.statisticsWindow, nullptr);

    s.viewerOpen = 1;
    w = OpenFlagged(v);
    ASSERT_NE(w, nullptr);
    Click(*w, 1056);
    Click(*w, 1057);
    ASSERT_EQ(v.state.cornerMode, 1);
    w->DestroyWindow();
    EXPECT_EQ(v.state.cornerMode, 0);
    EXPECT_EQ(v.state.statisticsWindow, nullptr);
}

TEST(CoordinateDialog, ChecksAndMessages) {
    harness::Harness h;
    ToolViewer v(640, 480, false);
    v.state.regionOn = 1;
    std::uint8_t corner = 0, move = 0;
    CCoordinate* c = CCoordinate::Open(v.state, corner, move, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsItemEnabled(1174));
    ASSERT_TRUE(Click(*c, 1056));  // EDIT
    EXPECT_EQ(v.state.coordinateEditMode, 1);
    EXPECT_EQ(corner, 1);
    EXPECT_EQ(move, 1);
    EXPECT_TRUE(c->IsItemEnabled(1174));

    harness::TypeText(*c, 1176, "640");
    ASSERT_TRUE(Click(*c, 1174));
    const harness::Shown* box = h.Record().Last(harness::Shown::Kind::MessageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(0), "Invalid value in \"right\"");
    EXPECT_EQ(box->title, "Error");
    EXPECT_EQ(v.state.regionRect, (Region{10, 20, 109, 69}));
    EXPECT_EQ(c->GetItemText(1176), "109");

    harness::TypeText(*c, 1175, "300");
    harness::TypeText(*c, 1177, "200");
    harness::TypeText(*c, 1173, "50");
    harness::TypeText(*c, 1176, "10");
    h.User().OnModal([](ui::Dialog& d) {
        EXPECT_NE(d.GetTitle().find("- Error"), std::string::npos);
        EXPECT_EQ(d.GetItemText(1051), "Top = 300 , Bottom = 200");
        EXPECT_EQ(d.GetItemText(1052), "Must be : Top <= Bottom");
        harness::Click(d, 1);
    });
    const int boxes = h.Record().Count(harness::Shown::Kind::MessageBox);
    harness::PressKey(*c, ui::key::kEnter);
    EXPECT_EQ(h.Record().Count(harness::Shown::Kind::MessageBox), boxes);  // values in range
    EXPECT_EQ(v.state.regionRect, (Region{10, 20, 109, 69}));

    harness::TypeText(*c, 1175, "0");
    harness::TypeText(*c, 1177, "479");
    harness::TypeText(*c, 1173, "0");
    harness::TypeText(*c, 1176, "639");
    harness::PressKey(*c, ui::key::kEnter);
    EXPECT_EQ(v.state.regionRect, (Region{0, 0, 639, 479}));
    EXPECT_EQ(SlotSignalsOf(0).viewChanged, 1);
}

}  // namespace
}  // namespace nivora
