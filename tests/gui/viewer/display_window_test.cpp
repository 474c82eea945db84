/*
 * Runs a viewer window through its life: delayed showing, menu, zoom, profile lines, region edits
 * and closing. Input comes from the harness as mouse, wheel and menu answers, or from flags in the
 * shared signals. The viewer notes some of it at once, but resizes, updates its canvas and
 * consumes requests in its tick, so the tests advance the clock by 100, one tick, before they
 * check those. Answers to menus and modal boxes must be set before the action that brings them up.
 */
#include <algorithm>
#include <array>

#include "viewer/menu_state.h"
#include "viewer/zoom.h"
#include "viewer_fixture.h"
#include "viewstate/region.h"

namespace nivora::viewer_test {

using namespace display_ids;
namespace {

using harness::Shown;

// Calls CDisplay::Open directly because the states before the first ticks matter here. The first
// tick sizes the hidden window and the second shows it, so it never appears at a wrong size.
TEST_F(ViewerTest, HiddenUntilSecondTickAndAlreadySized) {
    CDisplay* v = CDisplay::Open(BmpRecord(200, 120), Slot(), Signals().relayoutRequest[0],
                                 settings, settingsPath);
    ASSERT_NE(v, nullptr);
    // Opening asks for a layout through the same signal that a zoom uses. The first tick answers
    // it and lowers it to 0.
    EXPECT_EQ(Signals().relayoutRequest[0], 1);
    EXPECT_EQ(Signals().openViewerCount, 1);
    EXPECT_EQ(Slot().viewerOpen, 1);
    EXPECT_EQ(Slot().imageWidth, 200);
    EXPECT_FALSE(v->IsVisible());

    h.Clock().Advance(100);
    EXPECT_FALSE(v->IsVisible());
    // 200 x 120 at 50 % gives 100 x 60.
    EXPECT_EQ(v->GetClientRect(), (ui::Rect{0, 0, 100, 60}));
    EXPECT_EQ(Signals().relayoutRequest[0], 0);

    h.Clock().Advance(100);
    EXPECT_TRUE(v->IsVisible());
    EXPECT_EQ(v->GetTitle(), "[1 ]  (50%) File Name : sample.bmp");
    EXPECT_EQ(v->typeText, "8bit  RGB  BMP ");
    EXPECT_EQ(v->regionRect, DefaultRegion(200, 120));
    EXPECT_EQ(v->channelSelection[0], 4u);
    // The buffer holds the image at full size, three bytes a pixel with blue first, whatever the
    // display ratio: 72,000 bytes here, not the 18,000 of the shown 100 x 60.
    EXPECT_EQ(v->pixels.size(), 200u * 120u * 3u);
    EXPECT_EQ(v->pixels[2], 32);   // R of the top-left pixel
    EXPECT_EQ(v->pixels[0], 128);  // its B
}

TEST_F(ViewerTest, HidesWithTheMainWindow) {
    CDisplay* v = Open(BmpRecord(40, 30));
    // The window follows this flag at its tick: raised it hides, lowered it comes back.
    Signals().hideRequests[kHideViewers] = 1;
    h.Clock().Advance(100);
    EXPECT_FALSE(v->IsVisible());
    Signals().hideRequests[kHideViewers] = 0;
    h.Clock().Advance(100);
    EXPECT_TRUE(v->IsVisible());
}

TEST_F(ViewerTest, EnterAndEscapeDoNothing) {
    CDisplay* v = Open(BmpRecord(40, 30));
    harness::PressKey(*v, ui::key::kEnter);
    harness::PressKey(*v, ui::key::kEscape);
    // Three ticks, so that a close put off to a later tick would show as well.
    h.Clock().Advance(300);
    const auto live = harness::Windows();
    EXPECT_NE(std::find(live.begin(), live.end(), v), live.end());
    EXPECT_TRUE(v->IsVisible());
    EXPECT_EQ(Slot().viewerOpen, 1);
    EXPECT_EQ(h.Record().Count(Shown::Kind::Modal), 0);
    EXPECT_EQ(h.Record().Count(Shown::Kind::MessageBox), 0);
}

TEST_F(ViewerTest, ContextMenuGreyingFollowsOpenFlagsAndRegion) {
    CDisplay* v = Open(BmpRecord(40, 30));
    struct Case {
        const char* name;
        // A pointer to member lets each row of the table name the flag it raises.
        std::uint8_t SlotSignals::*flag;  // raised for this case, or nullptr
        std::uint8_t regionOn;
        std::vector<int> greyed;
    };
    // Two rules are checked together: an item is greyed while its own window is open, and Save
    // Region Image is greyed while the region is off. With the H profile open and no region, both
    // apply and two items are grey.
    const Case cases[] = {
        {"nothing open, no region", nullptr, 0, {kCmdSaveRegionImage}},
        {"region on", nullptr, 1, {}},
        {"statistics open", &SlotSignals::statisticsOpen, 1, {kCmdStatistics}},
        {"H profile open", &SlotSignals::hProfileOpen, 0, {kCmdHProfile, kCmdSaveRegionImage}},
        {"V profile open", &SlotSignals::vProfileOpen, 1, {kCmdVProfile}},
        {"histogram open", &SlotSignals::histogramOpen, 1, {kCmdHistogram}},
        {"image info open", &SlotSignals::imageInfoOpen, 1, {kCmdImageInfo}},
    };
    // Close and the 1000% size are in no greyed list, so they must stay enabled in every case.
    const int watched[] = {kCmdStatistics, kCmdHProfile,        kCmdVProfile, kCmdHistogram,
                           kCmdImageInfo,  kCmdSaveRegionImage, kCmdClose,    kCmdSize1000};
    for (const Case& c : cases) {
        SlotSignals& s = Slot();
        // Clears the flag of the case before, so that each row stands alone.
        s.statisticsOpen = s.hProfileOpen = s.vProfileOpen = s.histogramOpen = s.imageInfoOpen = 0;
        if (c.flag) s.*c.flag = 1;
        v->regionOn = c.regionOn;
        harness::PopupMenuView seen;
        h.User().AnswerPopupMenu([&](const harness::PopupMenuView& m) {
            seen = m;
            // Zero picks no command; the menu is only looked at.
            return 0;
        });
        harness::ContextMenu(*v, ClientOrigin(*v));
        for (int id : watched) {
            const bool grey = std::find(c.greyed.begin(), c.greyed.end(), id) != c.greyed.end();
            EXPECT_TRUE(seen.Has(id)) << c.name << " " << id;
            EXPECT_EQ(seen.IsEnabled(id), !grey) << c.name << " " << id;
        }
    }
}

TEST_F(ViewerTest, MenuItemsTexts) {
    CDisplay* v = Open(BmpRecord(40, 30));
    harness::PopupMenuView seen;
    h.User().AnswerPopupMenu([&](const harness::PopupMenuView& m) {
        // Copied out, because the checks run after the menu has closed.
        seen = m;
        return 0;
    });
    harness::ContextMenu(*v, ClientOrigin(*v));
    EXPECT_EQ(seen.TextOf(kCmdSize5), "   5%");
    EXPECT_EQ(seen.TextOf(kCmdSize1000), "1000% ");
    EXPECT_EQ(seen.TextOf(kCmdVProfile), "V-Profie");
    EXPECT_EQ(seen.TextOf(kCmdImageInfo), "Image Info.");
    EXPECT_EQ(seen.TextOf(kCmdSizeByValue), "Set Display Size by Value");
    // Ties the menu to the size table: each command must carry the text of its own entry, spaces
    // included.
    for (const MenuSize& size : kMenuSizes)
        EXPECT_EQ(seen.TextOf(size.commandId), size.menuText) << size.commandId;
    const std::pair<int, const char*> others[] = {
        {kCmdFitToMonitor, "Fit to Monitor"},
        {kCmdDefinedSize, "Defined Size"},
        {kCmdSaveAsDefaultSize, "Save as Default Size"},
        {kCmdStatistics, "Statistics"},
        {kCmdHProfile, "H-Profile"},
        {kCmdHistogram, "Histogram"},
        {kCmdSaveRegionImage, "Save Region Image"},
        {kCmdClose, "Close"},
    };
    for (const auto& [id, text] : others) EXPECT_EQ(seen.TextOf(id), text) << id;
}

TEST_F(ViewerTest, NoContextMenuWhileCoordinatesAreEdited) {
    CDisplay* v = Open(BmpRecord(40, 30));
    v->coordinateEditMode = 1;
    // Cleared first, so the 1 below can only come from this right click. The click opens no menu,
    // but it still hides the handle and reports a changed view.
    Slot().viewChanged = 0;
    harness::ContextMenu(*v, ClientOrigin(*v));  // an unexpected popup would fail the test
    EXPECT_EQ(h.Record().Count(Shown::Kind::PopupMenu), 0);
    EXPECT_EQ(v->canvas.State().handleShown, 0);
    EXPECT_EQ(Slot().viewChanged, 1);
}

TEST_F(ViewerTest, MenuSizeKeepsTheImagePointUnderTheMenuPoint) {
    CDisplay* v = Open(BmpRecord(200, 120));
    const ui::Point origin = ClientOrigin(*v);
    const ui::Point menuAt{origin.x + 60, origin.y + 40};  // image pixel (120, 80) at 50 %
    h.User().AnswerPopupMenu(kCmdSize200);                 // " 200%"
    harness::ContextMenu(*v, menuAt);
    // The chosen ratio is recorded at once, while the window size and appliedRatio follow at the
    // next tick.
    EXPECT_EQ(v->record.displayRatio, "2.00");
    h.Clock().Advance(100);
    EXPECT_EQ(v->GetClientRect(), (ui::Rect{0, 0, 400, 240}));
    EXPECT_EQ(v->record.appliedRatio, "2.00");
    const ui::Point moved = ClientOrigin(*v);
    // Pixel 120 was 60 from the left edge at 50 % and is 240 from it at 200 %, so the client must
    // move 180 to the left to keep it under the menu point. Vertically pixel 80 goes from 40 to
    // 160, a move of 120 up.
    EXPECT_EQ(moved.x + 120 * 2, menuAt.x);
    EXPECT_EQ(moved.y + 80 * 2, menuAt.y);
    EXPECT_EQ(v->GetTitle(), "[1 ]  (200%) File Name : sample.bmp");
}

TEST_F(ViewerTest, WheelStepsOncePerRelayoutAndShowsTheSize) {
    CDisplay* v = Open(BmpRecord(200, 120));
    const ui::Point at{ClientOrigin(*v).x + 20, ClientOrigin(*v).y + 20};
    harness::Wheel(*v, 120, at);
    EXPECT_EQ(v->record.displayRatio, "0.550");
    // Stays set until the tick has laid the window out. Until then further wheel steps are
    // dropped, not queued.
    EXPECT_EQ(v->zoomBusy, 1);
    const Shown* tip = h.Record().Last(Shown::Kind::Tooltip);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->title, "Size: 55% (\u00D70.55)");
    EXPECT_EQ(tip->popup.screen, at);

    harness::Wheel(*v, 120, at);  // waits for the re-layout: ignored
    EXPECT_EQ(v->record.displayRatio, "0.550");
    h.Clock().Advance(100);
    EXPECT_EQ(v->zoomBusy, 0);
    EXPECT_EQ(v->GetClientRect(), (ui::Rect{0, 0, 110, 66}));
    // The wheel point is 20 from the edge, which is pixel 40 at 50 %. At 55 % that pixel lies at
    // 40 x 0.55 = 22, so the window moves by 2 to the left and up.
    EXPECT_EQ(ClientOrigin(*v).x + 22, at.x);  // pixel (40, 40) is still under the wheel
    EXPECT_EQ(ClientOrigin(*v).y + 22, at.y);

    // Accepted again because the tick cleared zoomBusy; the step down returns to the ratio at the
    // start.
    harness::Wheel(*v, -120, at);
    EXPECT_EQ(v->record.displayRatio, "0.500");
}

TEST_F(ViewerTest, WheelRefusedByTheDisplayLimit) {
    // 4000 x 5.5 is 22,000 pixels, which the viewer still accepts, so one step up is enough to
    // cross the limit.
    CDisplay* v = Open(BmpRecord(4000, 4, "5.500"));
    h.User().OnModal([](ui::Dialog& box) {
        EXPECT_EQ(box.GetTitle(), "Nivora  : Error - Image display failed.   ");
        harness::Click(box, ui::kIdOk);
    });
    harness::Wheel(*v, 120, ClientOrigin(*v));  // 5.5 -> 5.6: 22,400 pixels wide
    // A refused step leaves the ratio as it was, yet a re-layout request is still raised.
    EXPECT_EQ(v->record.displayRatio, "5.500");
    EXPECT_EQ(Signals().relayoutRequest[0], 1);
}

TEST_F(ViewerTest, FitToMonitorDefinedSizeAndSaveAsDefault) {
    CDisplay* v = Open(BmpRecord(100, 100));
    h.User().AnswerPopupMenu(kCmdFitToMonitor);
    harness::ContextMenu(*v, ClientOrigin(*v));
    // The height allows 1040 / 100 = 10.4 and the width 1920 / 100 = 19.2. The smaller one wins,
    // so the whole picture fits.
    EXPECT_EQ(v->record.displayRatio, "10.400");  // height-bound on 1920 x 1040
    h.Clock().Advance(100);
    EXPECT_EQ(v->GetClientRect(), (ui::Rect{0, 0, 1040, 1040}));
    EXPECT_EQ(ClientOrigin(*v).y, 0);         // the client at the top of the work area
    // (1920 - 1040) / 2 = 440.
    EXPECT_EQ(v->GetWindowRect().left, 440);  // and the window centred across it

    v->record.displayRatio = "0.550";
    h.User().AnswerPopupMenu(kCmdSaveAsDefaultSize);
    harness::ContextMenu(*v, ClientOrigin(*v));
    // Saved with two decimals, 0.550 as 0.55, both in memory and in the file.
    EXPECT_EQ(settings.IMG_SIZE, "0.55");
    std::string stored;
    ASSERT_TRUE(ReadSettingValue(settingsPath, "IMG_SIZE=", stored));
    EXPECT_EQ(stored, "0.55");
    EXPECT_EQ(Signals().defaultSizeSaved, 1);  // for the main window's size box

    // Moved away from the default first, so that Defined Size has something to change. It comes
    // back with three decimals, as 0.550.
    v->record.displayRatio = "2.00";
    h.User().AnswerPopupMenu(kCmdDefinedSize);
    harness::ContextMenu(*v, ClientOrigin(*v));
    EXPECT_EQ(v->record.displayRatio, "0.550");
}

TEST_F(ViewerTest, DefinedSizeBeyondTheDisplayLimitIsRefused) {
    CDisplay* v = Open(BmpRecord(4000, 4));
    // Another viewer saved a default at which this image would be 40,000 pixels wide.
    ASSERT_TRUE(WriteSettingValue(settingsPath, "IMG_SIZE=", "10.00"));
    h.User().OnModal([](ui::Dialog& box) {
        EXPECT_EQ(box.GetTitle(), "Nivora  : Error - Image display failed.   ");
        harness::Click(box, ui::kIdOk);
    });
    h.User().AnswerPopupMenu(kCmdDefinedSize);
    // Only the file holds the 10.00; the test leaves the settings in memory alone. The refusal
    // therefore shows that the command takes its ratio from the file.
    harness::ContextMenu(*v, ClientOrigin(*v));
    EXPECT_EQ(v->record.displayRatio, "0.5");
    h.Clock().Advance(100);
    // Each side is raised to the minimum on its own: the width stays 4000 x 0.5 = 2000, and only
    // the height is lifted.
    EXPECT_EQ(v->GetClientRect(), (ui::Rect{0, 0, 2000, kMinimumClientSide}));  // 2 px of picture
}

TEST_F(ViewerTest, TickTakesThePixelUnderTheMouseClampedToTheImage) {
    CDisplay* v = Open(BmpRecord(200, 120));
    h.User().AnswerPopupMenu(kCmdHistogram);  // a measuring window makes the tick compute
    harness::ContextMenu(*v, ClientOrigin(*v));
    const ui::Point origin = ClientOrigin(*v);
    struct Case {
        ui::Point screen;
        std::uint16_t x, y;
        std::array<std::uint16_t, 3> rgb;
    };
    // At 50 % a client x of 10 is pixel 20, and a y of 4 is (4 + 1) x 2 = pixel 10. Points outside
    // end on the nearest edge: 0 on the left and top, 199 and 119 on the right and bottom.
    const Case cases[] = {
        {{origin.x - 50, origin.y - 50}, 0, 0, {32, 64, 128}},   // left of and above it
        {{origin.x + 10, origin.y + 4}, 20, 10, {32, 64, 128}},  // y counts one more
        {{origin.x + 900, origin.y + 900}, 199, 119, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        h.User().SetCursorPos(c.screen);
        // The viewer asks for the cursor position in its tick, so each new position needs one
        // before the values are read.
        h.Clock().Advance(100);
        EXPECT_EQ(v->cursorImageX, c.x) << c.screen.x;
        EXPECT_EQ(v->cursorImageY, c.y) << c.screen.y;
        EXPECT_EQ(v->cursorValue, c.rgb) << c.screen.x;  // R, G, B
    }
}

TEST_F(ViewerTest, LeftClicksMoveTheProfileLines) {
    CDisplay* v = Open(BmpRecord(200, 120));
    for (int command : {kCmdHProfile, kCmdVProfile}) {
        h.User().AnswerPopupMenu(command);
        harness::ContextMenu(*v, ClientOrigin(*v));
    }
    // Rows run from 0 to 119, so (120 - 1) / 2 rounds down to 59. The column is found alike: (200
    // - 1) / 2 gives 99.
    EXPECT_EQ(Slot().hLineRow, 59);  // first place: the upper middle row
    EXPECT_EQ(Slot().vLineColumn, 99);
    // A plain click moves both lines. The y again counts one more: (19 + 1) x 2 = 40.
    harness::MouseDown(*v, ui::MouseButton::Left, {30, 19});  // pixel (60, 40) at 50 %
    EXPECT_EQ(Slot().hLineRow, 40);
    EXPECT_EQ(Slot().vLineColumn, 60);
    EXPECT_EQ(Slot().hProfileRefresh, 1);
    EXPECT_EQ(Signals().relayoutRequest[0], 1);
    // Ctrl moves the vertical line only: the column becomes 20, and the row keeps its 40 although
    // the click is at row 20.
    harness::MouseDown(*v, ui::MouseButton::Left, {10, 9}, false, /*ctrl*/ true);
    EXPECT_EQ(Slot().hLineRow, 40);
    EXPECT_EQ(Slot().vLineColumn, 20);
    // Shift moves the horizontal line only: the row becomes (49 + 1) x 2 = 100, and the column
    // stays 20 although the click is at column 100.
    harness::MouseDown(*v, ui::MouseButton::Left, {50, 49}, /*shift*/ true, false);
    EXPECT_EQ(Slot().hLineRow, 100);
    EXPECT_EQ(Slot().vLineColumn, 20);
    // The slot holds the new places right after the click; the canvas takes them over at the tick.
    h.Clock().Advance(100);
    EXPECT_EQ(v->canvas.State().hLineRow, 100);
    EXPECT_EQ(v->canvas.State().vLineColumn, 20);
    EXPECT_EQ(v->canvas.State().hLineVisible, 1);

    // Undo Last Change puts the lines back to before the last click.
    v->cornerMode = 1;
    // In corner mode this menu comes from holding the right button over several ticks, not from a
    // context menu event, so the answer must be in place before the clock advances.
    h.User().SetButtonDown(ui::MouseButton::Right, true);
    h.User().AnswerPopupMenu([](const harness::PopupMenuView& m) {
        EXPECT_EQ(m.TextOf(kCmdUndoLastChange), "Undo Last Change");
        EXPECT_EQ(m.TextOf(kCmdExitRegionChange), "Exit Region Change ");
        return static_cast<int>(kCmdUndoLastChange);
    });
    h.Clock().Advance(700);  // held for seven ticks
    h.User().SetButtonDown(ui::MouseButton::Right, false);
    // Only the last click is undone, the one with Shift. The row goes from 100 back to 40, and the
    // column, which that click left alone, stays 20.
    EXPECT_EQ(Slot().hLineRow, 40);
    EXPECT_EQ(Slot().vLineColumn, 20);
    harness::CloseBox(*v);  // the profile windows go first, then the viewer
    h.Clock().Advance(300);
    EXPECT_TRUE(harness::Windows().empty());
}

TEST_F(ViewerTest, TickConsumesTheRequestsOfTheToolWindows) {
    CDisplay* v = Open(BmpRecord(40, 30));
    v->markerA = kHandleBottomLeft;
    v->markerB = kHandleCentre;
    // A reference, so each check below sees the canvas as the latest tick left it.
    const CanvasState& c = v->canvas.State();

    // A show flag is a request for one tick: the viewer shows the handle stored in the matching
    // marker and lowers the flag again.
    v->markerBShow = 1;
    h.Clock().Advance(100);
    EXPECT_EQ(v->markerBShow, 0);
    EXPECT_EQ(c.handleShown, 1);
    EXPECT_EQ(c.handleIndex, kHandleCentre);
    v->markerAShow = 1;
    h.Clock().Advance(100);
    EXPECT_EQ(c.handleIndex, kHandleBottomLeft);
    v->markerAHide = 1;
    h.Clock().Advance(100);
    EXPECT_EQ(c.handleShown, 0);

    v->regionOn = 1;  // REGION ON
    h.Clock().Advance(100);
    EXPECT_EQ(c.overlayOn, 1);
    // The request switches off the viewer's own regionOn as well as the canvas overlay, then is
    // lowered, so the region can be switched on again later.
    Slot().regionOffRequest = 1;
    h.Clock().Advance(100);
    EXPECT_EQ(Slot().regionOffRequest, 0);
    EXPECT_EQ(v->regionOn, 0);
    EXPECT_EQ(c.overlayOn, 0);

    v->hLineShown = 1;
    Slot().hLineRow = 12;
    // The row reaches the canvas only with this update request.
    Slot().hLineUpdate = 1;
    h.Clock().Advance(100);
    EXPECT_EQ(c.hLineVisible, 1);
    EXPECT_EQ(c.hLineRow, 12);
    Slot().hLineHideRequest = 1;
    h.Clock().Advance(100);
    EXPECT_EQ(Slot().hLineHideRequest, 0);
    EXPECT_EQ(c.hLineVisible, 0);
}

TEST_F(ViewerTest, RegionCornerEditRepaintsWithoutTheFile) {
    // At ratio 1.00 client and image coordinates differ only by the extra 1 in y, which keeps the
    // numbers below readable.
    CDisplay* v = Open(BmpRecord(200, 120, "1.00"));
    v->regionOn = 1;  // as REGION ON and CORNER in the statistics window
    v->cornerMode = 1;
    h.Clock().Advance(100);
    ASSERT_EQ(v->canvas.State().overlayOn, 1);
    // With the bitmap gone, the repaint after the edit has to come from what the viewer holds in
    // memory.
    std::filesystem::remove(v->record.displayBitmapPath);

    const ui::Point origin = ClientOrigin(*v);
    h.User().SetCursorPos({origin.x + 5, origin.y + 5});  // nearest: the top-left corner
    // In corner mode a right click picks the nearest handle and opens no menu; no answer is set
    // for one.
    harness::ContextMenu(*v, h.User().CursorPos());
    EXPECT_EQ(v->markerA, kHandleTopLeft);
    EXPECT_EQ(v->canvas.State().handleShown, 1);
    harness::MouseDown(*v, ui::MouseButton::Left, {10, 19});
    // The top-left corner moves to pixel (10, 19 + 1), while the opposite corner stays at (120,
    // 72).
    EXPECT_EQ(v->regionRect, (Region{10, 20, 120, 72}));
    // The region includes its last pixel, while the canvas rectangle ends one past it: 120 and 72
    // become 121 and 73.
    EXPECT_EQ(v->regionCanvasRect, (Rect{10, 20, 121, 73}));
    h.Clock().Advance(100);
    // Keeps the region from before the edit, which is what an undo needs.
    EXPECT_EQ(v->undoRegion, DefaultRegion(200, 120));

    const ui::Image shot = harness::GrabItem(*v, display_ids::kCanvas);
    ASSERT_EQ(shot.width, 200);
    auto at = [&](int x, int y) {
        // Rows are packed with three bytes a pixel and no padding. For (5, 50) the index is (50 x
        // 200 + 5) x 3 = 30,015.
        const std::size_t i = (std::size_t(y) * shot.width + x) * 3;
        return ui::Rgb{shot.rgb[i], shot.rgb[i + 1], shot.rgb[i + 2]};
    };
    EXPECT_EQ(at(50, 50), (ui::Rgb{32, 64, 128}));  // inside the region: the picture itself
    EXPECT_NE(at(5, 50), (ui::Rgb{32, 64, 128}));   // the surround is tinted
}

TEST_F(ViewerTest, MiddleButtonDragMovesTheWindow) {
    CDisplay* v = Open(BmpRecord(200, 120));
    const ui::Rect before = v->GetWindowRect();
    harness::MouseDown(*v, ui::MouseButton::Middle, {10, 10});
    harness::MouseMove(*v, {30, 25});
    harness::MouseUp(*v, ui::MouseButton::Middle, {30, 25});
    const ui::Rect after = v->GetWindowRect();
    // The window moves by the distance from the point of the press: 30 - 10 = 20 across and 25 -
    // 10 = 15 down.
    EXPECT_EQ(after.left - before.left, 20);
    EXPECT_EQ(after.top - before.top, 15);
    harness::MouseMove(*v, {60, 60});  // released: no more dragging
    EXPECT_EQ(v->GetWindowRect(), after);
}

TEST_F(ViewerTest, ClosingDeletesWorkFilesAndAsksToolWindowsToClose) {
    CDisplay* v = Open(BmpRecord(40, 30));
    // Copied before closing, because the record belongs to the viewer and must not be read once
    // that is gone.
    const std::string bitmap = v->record.displayBitmapPath;
    harness::CloseBox(*v);
    h.Clock().Advance(100);
    EXPECT_FALSE(std::filesystem::exists(bitmap));
    EXPECT_EQ(Signals().openViewerCount, 0);
    const SlotSignals& s = Slot();
    EXPECT_EQ(s.viewerOpen, 0);
    // No tool window is open to consume these requests, so they are still raised and can be
    // checked.
    for (std::uint8_t flag :
         {s.statisticsCloseRequest, s.histogramCloseRequest, s.hProfileCloseRequest,
          s.vProfileCloseRequest, s.imageInfoCloseRequest, s.coordinateCloseRequest,
          s.regionOffRequest, s.hLineHideRequest, s.vLineHideRequest})
        EXPECT_EQ(flag, 1);
    EXPECT_EQ(harness::FindWindow(display_ids::kTemplate), nullptr);
}

TEST_F(ViewerTest, CloseRequestClosesOnTheNextTick) {
    CDisplay* v = Open(BmpRecord(40, 30));
    (void)v;
    // Unlike the close box, this request waits for the tick, which also lowers it, so that a
    // viewer opened later in the slot is not closed by it.
    Slot().viewerCloseRequest = 1;
    h.Clock().Advance(100);
    EXPECT_EQ(harness::FindWindow(display_ids::kTemplate), nullptr);
    EXPECT_EQ(Slot().viewerOpen, 0);
    EXPECT_EQ(Slot().viewerCloseRequest, 0);
    EXPECT_EQ(Signals().openViewerCount, 0);
    // Close All closes this way: the slot is free again only once its bitmap is gone.
    EXPECT_FALSE(std::filesystem::exists(dir / "import_img_00.bmp"));
}

TEST_F(ViewerTest, PicturesThatRoundToNothingLeaveAWindowToRightClick) {
    struct Case {
        int width, height;
        const char* ratio;
    } cases[] = {{4, 3, "0.01"}, {1, 13, "0.50"}};
    // 4 x 3 at 0.01 is 0.04 x 0.03, so neither side leaves a pixel. 1 x 13 at 0.50 loses only its
    // width, but the height of 6.5 is below the minimum too. Both end as the same smallest square
    // window.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + c.ratio);
        CDisplay* v = Open(BmpRecord(c.width, c.height, c.ratio));
        EXPECT_TRUE(v->IsVisible());
        EXPECT_EQ(v->GetClientRect(), (ui::Rect{0, 0, kMinimumClientSide, kMinimumClientSide}));
        const ui::Image shot = harness::GrabItem(*v, kCanvas);
        ASSERT_EQ(shot.width, kMinimumClientSide);
        const std::size_t i = (std::size_t(20) * shot.width + 20) * 3;
        // With no picture to draw, the canvas must still paint its background; this samples the
        // point (20, 20).
        EXPECT_EQ((ui::Rgb{shot.rgb[i], shot.rgb[i + 1], shot.rgb[i + 2]}), kCanvasBackground);
        // The context menu is there to size it back.
        h.User().AnswerPopupMenu(kCmdSize1000);
        harness::ContextMenu(*v, v->ClientToScreen({10, 10}));
        EXPECT_EQ(v->record.displayRatio, "10.00");
        harness::CloseBox(*v);
        // Lets the closing finish, so that the next case opens its viewer in a free slot.
        h.Clock().Advance(200);
    }
}

}  // namespace
}  // namespace nivora::viewer_test
