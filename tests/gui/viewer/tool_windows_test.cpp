#include "resources/histogram_ids.h"
#include "viewer/menu_state.h"
#include "viewer_fixture.h"

namespace nivora::viewer_test {

using namespace display_ids;
namespace {

bool MenuItemEnabled(harness::Harness& h, CDisplay& v, int id) {
    bool enabled = false;
    h.User().AnswerPopupMenu([&](const harness::PopupMenuView& m) {
        enabled = m.IsEnabled(id);
        return 0;
    });
    harness::ContextMenu(v, v.ClientToScreen({0, 0}));
    return enabled;
}

TEST_F(ViewerTest, HistogramOpensOnceAndItsItemFollowsIt) {
    CDisplay* v = Open(BmpRecord(40, 30));
    h.User().AnswerPopupMenu(kCmdHistogram);
    harness::ContextMenu(*v, ClientOrigin(*v));
    ui::Dialog* histogram = harness::FindWindow(histogram_ids::kTemplate);
    ASSERT_NE(histogram, nullptr);
    EXPECT_EQ(Slot().histogramOpen, 1);
    EXPECT_FALSE(MenuItemEnabled(h, *v, kCmdHistogram));
    v->RunCommand(kCmdHistogram);  // a second request while it is open
    int histograms = 0;
    for (ui::Dialog* w : harness::Windows())
        histograms += w->TemplateId() == histogram_ids::kTemplate;
    EXPECT_EQ(histograms, 1);

    h.Clock().Advance(200);  // the tick fills the bins while the window is open
    EXPECT_EQ(v->histograms[2][32], 40u * 30u / 2u);  // red of the left half

    harness::CloseBox(*histogram);
    h.Clock().Advance(100);
    EXPECT_EQ(Slot().histogramOpen, 0);
    EXPECT_TRUE(MenuItemEnabled(h, *v, kCmdHistogram));
}

TEST_F(ViewerTest, ClosingTheViewerClosesItsToolWindows) {
    CDisplay* v = Open(BmpRecord(40, 30));
    for (int command : {kCmdStatistics, kCmdHistogram, kCmdHProfile, kCmdVProfile, kCmdImageInfo}) {
        h.User().AnswerPopupMenu(command);
        harness::ContextMenu(*v, ClientOrigin(*v));
    }
    EXPECT_EQ(harness::Windows().size(), 6u);
    harness::CloseBox(*v);
    EXPECT_FALSE(v->IsVisible());
    h.Clock().Advance(100);                    // each tool window closes on its next tick
    EXPECT_EQ(harness::Windows().size(), 1u);  // the viewer outlives them, hidden
    EXPECT_EQ(harness::Windows().front(), v);
    h.Clock().Advance(100);
    EXPECT_TRUE(harness::Windows().empty());
    EXPECT_EQ(Signals().openViewerCount, 0);
    // Every window gave its flags back, so the next image may take this slot.
    EXPECT_FALSE(SlotInUse(Slot()));
}

TEST_F(ViewerTest, ExitRegionChangeEndsEditingThroughTheStatisticsWindow) {
    CDisplay* v = Open(BmpRecord(200, 120, "1.00"));
    v->RunCommand(kCmdExitRegionChange);  // no statistics window: nothing to end
    h.User().AnswerPopupMenu(kCmdStatistics);
    harness::ContextMenu(*v, ClientOrigin(*v));
    ASSERT_NE(v->statisticsWindow, nullptr);
    EXPECT_EQ(Slot().statisticsOpen, 1);
    EXPECT_FALSE(MenuItemEnabled(h, *v, kCmdStatistics));

    v->regionOn = 1;  // as REGION ON, then CORNER
    v->cornerMode = 1;
    h.User().SetCursorPos(v->ClientToScreen({200, 120}));
    harness::ContextMenu(*v, h.User().CursorPos());
    EXPECT_EQ(v->markerA, kHandleBottomRight);
    h.Clock().Advance(100);
    EXPECT_EQ(v->canvas.State().handleShown, 1);

    h.User().SetButtonDown(ui::MouseButton::Right, true);
    h.User().AnswerPopupMenu(kCmdExitRegionChange);
    h.Clock().Advance(700);
    h.User().SetButtonDown(ui::MouseButton::Right, false);
    EXPECT_EQ(v->cornerMode, 0);
    h.Clock().Advance(100);
    EXPECT_EQ(v->canvas.State().handleShown, 0);  // the marker went with the editing

    harness::CloseBox(*v);
    h.Clock().Advance(300);
    EXPECT_TRUE(harness::Windows().empty());
}

}  // namespace
}  // namespace nivora::viewer_test
