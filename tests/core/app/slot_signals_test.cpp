/*
 * Checks the request flags through which the main window, viewers and tool windows of the slots
 * ask each other to close, hide or lay out again. A sender raises a flag to 1 and the receiver
 * consumes it, which clears it. All the flags live in one shared state, so the fixture resets it
 * around each test.
 */
#include "slots/slot_signals.h"

#include <gtest/gtest.h>

namespace nivora {
namespace {

class SlotSignalsTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetSignals(); }
    void TearDown() override { ResetSignals(); }
};

TEST_F(SlotSignalsTest, AFlagRaisedTwiceIsActedOnOnce) {
    // This must be a reference: consuming a flag in a copy would leave the shared one raised.
    SlotSignals& s = SlotSignalsOf(3);
    s.histogramRefresh = 1;
    s.histogramRefresh = 1;
    EXPECT_TRUE(ConsumeFlag(s.histogramRefresh));
    EXPECT_FALSE(ConsumeFlag(s.histogramRefresh));
    EXPECT_EQ(s.histogramRefresh, 0);
}

TEST_F(SlotSignalsTest, MinimizeHidesEverythingAndRestoreRelaysEveryViewer) {
    SignalMainWindowMinimized(true);
    for (auto h : Signals().hideRequests) EXPECT_EQ(h, 1);
    for (auto r : Signals().relayoutRequest) EXPECT_EQ(r, 0);
    SignalMainWindowMinimized(false);
    for (auto h : Signals().hideRequests) EXPECT_EQ(h, 0);
    for (auto r : Signals().relayoutRequest) EXPECT_EQ(r, 1);
    EXPECT_EQ(Signals().hideRequests.size(), 9u);
    // The option for the main window is the last of the nine hide entries, index 8.
    EXPECT_EQ(kHideMainOption, 8);
}

TEST_F(SlotSignalsTest, ExitRaisesEveryCloseRequestOfEverySlotAndNothingElse) {
    // A plain value among the flags, set to show that raising the exit requests leaves it alone
    // while ResetSignals clears it.
    Signals().slots[5].imageWidth = 640;
    RaiseExitRequests();
    for (const SlotSignals& s : Signals().slots) {
        EXPECT_EQ(s.histogramCloseRequest + s.viewerCloseRequest + s.statisticsCloseRequest +
                      s.hLineHideRequest + s.vLineHideRequest + s.hProfileCloseRequest +
                      s.vProfileCloseRequest + s.imageInfoCloseRequest,
                  8);
        EXPECT_EQ(s.coordinateCloseRequest, 0);
        EXPECT_EQ(s.viewerOpen, 0);
    }
    EXPECT_EQ(Signals().slots[5].imageWidth, 640);
    ResetSignals();
    EXPECT_EQ(Signals().slots[5].imageWidth, 0);
    EXPECT_EQ(Signals().slots[0].viewerCloseRequest, 0);
}

TEST_F(SlotSignalsTest, AClosingViewerAsksOnlyItsOwnToolWindowsToClose) {
    RaiseViewerCloseRequests(SlotSignalsOf(2));
    const SlotSignals& s = Signals().slots[2];
    // The flags are joined with &, so a single one left at 0 makes the result 0.
    EXPECT_EQ(s.statisticsCloseRequest & s.histogramCloseRequest & s.imageInfoCloseRequest &
                  s.hProfileCloseRequest & s.vProfileCloseRequest & s.coordinateCloseRequest &
                  s.regionOffRequest & s.hLineHideRequest & s.vLineHideRequest,
              1);
    EXPECT_EQ(s.viewerCloseRequest, 0);
    EXPECT_EQ(Signals().slots[1].statisticsCloseRequest, 0);
    EXPECT_EQ(Signals().slots[3].statisticsCloseRequest, 0);
}

}  // namespace
}  // namespace nivora
