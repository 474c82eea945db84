/*
 * Drives the profile window in both directions: the line position, the level cursor, the export,
 * the painted curve, hiding and closing. The line position lives in the slot's signals, where the
 * window and its viewer share it, and a kept copy there carries it from one profile window to the
 * next. Samples come from the viewer's state and are shown after a refresh and a paint, so tests
 * advance the clock and then grab the window before checking painted results. Moves and entries
 * are limited to the image, or to the region while one is on.
 */
#include <gtest/gtest.h>

#include "analysis/windows/profile_window.h"
#include "resources/nv_error_ids.h"
#include "resources/profile_ids.h"
#include "tool_viewer.h"

namespace nivora {
namespace {

using harness::Click;
using testing_support::ToolViewer;

TEST(ProfileWindow, HorizontalLineButtonsAndLimits) {
    harness::Harness h;
    ToolViewer v(640, 480, true);
    SlotSignals& s = SlotSignalsOf(0);
    // Opening copies this kept row into hLineRow, so it has to be set before Open.
    s.hLineRowKept = 12;
    CProfileDlg* w = CProfileDlg::Open(v.state, ProfileDirection::Horizontal);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetTitle(), " [1 ]  H-Profile View -  sample.tif");
    EXPECT_EQ(w->GetItemText(profile_ids::kLineDown), "DN");
    EXPECT_EQ(w->GetItemText(profile_ids::kLineUp), "UP");
    EXPECT_EQ(s.hLineRow, 12);  // back to the kept copy
    EXPECT_EQ(w->GetItemText(profile_ids::kLineEdit), "12");
    EXPECT_EQ(v.state.hLineShown, 1);
    EXPECT_EQ(w->GetItemText(profile_ids::kLast), "639");
    // Rows count from the top, so DN adds one: 12 becomes 13.
    Click(*w, profile_ids::kLineDown);
    EXPECT_EQ(s.hLineRow, 13);
    Click(*w, profile_ids::kLineCenter);
    // The middle of rows 0 to 479, rounded down: 479 / 2 = 239.
    EXPECT_EQ(s.hLineRow, 239);
    // Placed on the last row by hand, so that the next DN has nowhere to go and must leave it
    // there.
    s.hLineRow = 479;
    Click(*w, profile_ids::kLineDown);
    EXPECT_EQ(s.hLineRow, 479);
    v.state.regionOn = 1;
    v.state.regionRect = {10, 100, 19, 201};
    Click(*w, profile_ids::kLineCenter);
    // With a region on, the centre is that of its rows: (100 + 201) / 2 = 150, rounded down.
    EXPECT_EQ(s.hLineRow, 150);
    // The region's top row is now the limit. UP must stop at 100 although the image has rows above
    // it.
    s.hLineRow = 100;
    Click(*w, profile_ids::kLineUp);
    EXPECT_EQ(s.hLineRow, 100);

    // A row outside the region is refused once, and the line goes back.
    h.Clock().Advance(100);
    harness::Grab(*w);  // the paint brings the line entry up to date
    EXPECT_EQ(w->GetItemText(profile_ids::kLineEdit), "100");
    h.User().OnModal([](ui::Dialog& d) {
        EXPECT_EQ(d.TemplateId(), nv_error_ids::kTemplate);
        d.EndDialog(1);
    });
    // Row 50 lies in the image but above the region, which starts at row 100. Moving the focus to
    // the level entry is what brings on the check.
    harness::TypeText(*w, profile_ids::kLineEdit, "50");
    harness::Focus(*w, profile_ids::kLevelEdit);
    EXPECT_EQ(s.hLineRow, 100);
    EXPECT_EQ(h.Record().Count(harness::Shown::Kind::Modal), 1);

    // Hiding the line clears hLineShown and raises hLineUpdate in the slot. The caption then
    // offers the opposite action.
    Click(*w, profile_ids::kCursorOnOff);
    EXPECT_EQ(v.state.hLineShown, 0);
    EXPECT_EQ(w->GetItemText(profile_ids::kCursorOnOff), "CURSOR ON");
    EXPECT_EQ(s.hLineUpdate, 1);
}

TEST(ProfileWindow, ClosingWithItsViewerFreesTheSlot) {
    // A viewer closed with both profile windows open: once they have seen their close
    // requests the slot must be free for the next import again.
    harness::Harness h;
    ToolViewer v(64, 48, false);
    SlotSignals& s = SlotSignalsOf(0);
    ASSERT_NE(CProfileDlg::Open(v.state, ProfileDirection::Horizontal), nullptr);
    ASSERT_NE(CProfileDlg::Open(v.state, ProfileDirection::Vertical), nullptr);
    // Gives both windows a normal tick before the close requests arrive.
    h.Clock().Advance(100);
    s.viewerOpen = 0;
    // Each direction has its own request flag, and each window clears its own once it has gone.
    s.hProfileCloseRequest = s.vProfileCloseRequest = 1;
    h.Clock().Advance(100);
    EXPECT_TRUE(harness::Windows().empty());
    EXPECT_EQ(s.hProfileOpen, 0);
    EXPECT_EQ(s.vProfileOpen, 0);
    EXPECT_EQ(s.hProfileCloseRequest, 0);
    EXPECT_FALSE(SlotInUse(s));
}

TEST(ProfileWindow, VerticalButtonsLevelCursorAndClosing) {
    harness::Harness h;
    ToolViewer v(640, 480, false);
    SlotSignals& s = SlotSignalsOf(0);
    // Different kept values for the two directions, so a window that took the wrong one would show
    // 7 instead of 5.
    s.vLineColumnKept = 5;
    s.hLineRowKept = 7;
    CProfileDlg* w = CProfileDlg::Open(v.state, ProfileDirection::Vertical);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetItemText(profile_ids::kLineDown), "L");
    EXPECT_EQ(w->GetItemText(profile_ids::kLineUp), "R");
    EXPECT_FALSE(w->IsItemShown(profile_ids::kChannel));
    EXPECT_EQ(s.vProfileOpen, 1);
    // L lowers the column from 5 to 4, and the two R clicks below raise it to 6.
    Click(*w, profile_ids::kLineDown);
    EXPECT_EQ(s.vLineColumn, 4);
    Click(*w, profile_ids::kLineUp);
    Click(*w, profile_ids::kLineUp);
    EXPECT_EQ(s.vLineColumn, 6);
    h.Clock().Advance(100);
    EXPECT_EQ(w->LevelCursor(), 128u);
    Click(*w, profile_ids::kLevelUp);
    EXPECT_EQ(w->LevelCursor(), 129u);
    Click(*w, profile_ids::kLevelDown);
    EXPECT_EQ(w->LevelCursor(), 128u);
    // Here the up and down arrows move the level, since levels run vertically in this graph.
    harness::PressKey(*w, ui::key::kUp);
    EXPECT_EQ(w->LevelCursor(), 129u);
    harness::PressKey(*w, ui::key::kDown);
    harness::PressKey(*w, ui::key::kDown);
    EXPECT_EQ(w->LevelCursor(), 127u);
    // The left arrow does not move the line, so the column stays at 6.
    harness::PressKey(*w, ui::key::kLeft);
    EXPECT_EQ(s.vLineColumn, 6);
    const ui::Rect g = w->GetItemRect(profile_ids::kGraph);
    // One pixel above the graph is clamped to the top level, 255. The last row of the item,
    // clicked next, gives level 0.
    harness::MouseDown(*w, ui::MouseButton::Left, {g.left + 3, g.top - 1});
    EXPECT_EQ(w->LevelCursor(), 255u);
    harness::MouseDown(*w, ui::MouseButton::Left, {g.left + 3, g.bottom - 1});
    EXPECT_EQ(w->LevelCursor(), 0u);

    // ENTER applies both entries.
    harness::TypeText(*w, profile_ids::kLineEdit, "300");
    harness::TypeText(*w, profile_ids::kLevelEdit, "77");
    // Both values are in range, 300 within columns 0 to 639 and 77 within levels 0 to 255, so no
    // error dialog is expected.
    Click(*w, profile_ids::kEnter);
    EXPECT_EQ(s.vLineColumn, 300);
    EXPECT_EQ(w->LevelCursor(), 77u);

    // The user's close keeps both line positions for the next profile window.
    s.hLineRow = 9;
    harness::CloseBox(*w);
    EXPECT_EQ(s.vProfileOpen, 0);
    EXPECT_EQ(s.vLineColumnKept, 300);
    EXPECT_EQ(s.hLineRowKept, 9);
    EXPECT_EQ(s.vLineHideRequest, 1);
    EXPECT_EQ(v.state.vLineShown, 0);
}

}  // namespace
}  // namespace nivora

namespace nivora {
namespace {

TEST(ProfileWindow, ExportProposesTheLineInTheNameAndWritesTheSpan) {
    harness::Harness h;
    testing_support::ToolViewer v(640, 480, false);
    SlotSignals& s = SlotSignalsOf(0);
    s.hLineRowKept = 12;
    // A ramp that starts over every 256 samples, so a row's value can be worked out from its
    // position: sample 639 holds 639 - 512 = 127.
    for (int i = 0; i < 640; ++i) v.state.profiles[0][i] = static_cast<std::uint16_t>(i % 256);
    v.settings.PATH_CSV = "ignored-only-the-file-counts/";
    CProfileDlg* w = CProfileDlg::Open(v.state, ProfileDirection::Horizontal);
    ASSERT_NE(w, nullptr);
    const std::string out = ::testing::TempDir() + "analysis_gui_profile.csv";
    const harness::Shown* dialog = testing_support::ExportThroughContextMenu(h, *w, out);
    ASSERT_NE(dialog, nullptr);
    // The proposed name carries the direction letter and the row padded to five digits, so row 12
    // gives H00012.
    EXPECT_EQ(dialog->fileRequest.initialPath, "/docs/sample_H00012.csv");  // read from the file
    const std::string text = testing_support::FileText(out);
    int lines = 0;
    // Counts line ends, stepping over both characters of each. One header and 640 samples make
    // 641, so the last row is ended too.
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2))
        ++lines;
    EXPECT_EQ(lines, 641);
    EXPECT_EQ(text.substr(0, 26), "Loacation,Value\r\n0,0\r\n1,1\r");
    // The line ends on both sides make sure that a whole row is matched and not the tail of a
    // longer one.
    EXPECT_NE(text.find("\r\n639,127\r\n"), std::string::npos);
    // The folder of the save is what the next export proposes.
    EXPECT_EQ(
        testing_support::ExportThroughContextMenu(h, *w, std::nullopt)->fileRequest.initialPath,
        ::testing::TempDir() + "sample_H00012.csv");
}

// The paint on a 640-pixel line: the scale texts, the curve where the samples put it, and
// the row under the frame, which carries the level cursor at level 0 and is white without it.
TEST(ProfileWindow, GraphShowsTheCurveAndTheRowUnderTheFrame) {
    harness::Harness h;
    testing_support::ToolViewer v(640, 480, false);
    // A flat line puts the curve at the same height across the graph, so any column will do for
    // the pixel check.
    for (int i = 0; i < 640; ++i) v.state.profiles[0][i] = 100;
    CProfileDlg* w = CProfileDlg::Open(v.state, ProfileDirection::Horizontal);
    ASSERT_NE(w, nullptr);
    SlotSignalsOf(0).hProfileRefresh = 1;
    h.Clock().Advance(100);
    const ui::Rect g = w->GraphRect();
    const int W = g.right - g.left, H = g.bottom - g.top;
    ASSERT_GT(H, 8);
    // The item is one pixel taller than the frame. That extra row is the one the level cursor uses
    // at level 0.
    EXPECT_EQ(w->GetItemRect(profile_ids::kGraph).bottom, g.bottom + 1);
    harness::ExposeSurface(*w, profile_ids::kGraph, {0, 0, W, H + 1});
    EXPECT_EQ(w->GetItemText(profile_ids::kLevelEdit), "128");
    harness::MouseDown(*w, ui::MouseButton::Left, {g.left + 3, g.top + H - 1});
    ASSERT_EQ(w->LevelCursor(), 0u);
    ASSERT_TRUE(w->LevelCursorOn());

    // Exposes the surface again before each grab, so the colour comes from a fresh paint and not
    // from the state before the last click. Pixels are stored row by row with three bytes each,
    // and y = H addresses the row under the frame.
    auto pixel = [&](int x, int y) {
        harness::ExposeSurface(*w, profile_ids::kGraph, {0, 0, W, H + 1});
        const ui::Image img = harness::GrabItem(*w, profile_ids::kGraph);
        EXPECT_EQ(img.height, H + 1);
        const std::size_t at = (static_cast<std::size_t>(y) * img.width + x) * 3;
        return ui::Rgb{img.rgb[at], img.rgb[at + 1], img.rgb[at + 2]};
    };
    EXPECT_EQ(pixel(W / 2, H), (ui::Rgb{255, 0, 0}));  // the cursor, in red
    // 256 levels are spread over H rows and measured upwards from the bottom. With H = 200, level
    // 100 lies 78 rows up, at y = 122.
    const int curveY = H - static_cast<int>(100 * (H / 256.0));
    EXPECT_EQ(pixel(W / 2, curveY), (ui::Rgb{0, 0, 200}));
    EXPECT_EQ(w->GetItemText(profile_ids::kStepText), "H: 100 Pixels/div");
    EXPECT_EQ(w->GetItemText(profile_ids::kYLabels[3]), "255");
    EXPECT_EQ(w->GetItemText(profile_ids::kFirst), "0");
    EXPECT_EQ(w->GetItemText(profile_ids::kLast), "639");
    EXPECT_EQ(w->GetItemText(profile_ids::kLevelEdit), "0");

    ASSERT_TRUE(Click(*w, profile_ids::kLevelOnOff));  // cursor off
    EXPECT_FALSE(w->LevelCursorOn());
    EXPECT_EQ(pixel(W / 2, H), (ui::Rgb{255, 255, 255}));
}

// Minimizing the main window hides the tool windows on their next tick.
TEST(ProfileWindow, HidesWhileTheMainWindowIsMinimized) {
    harness::Harness h;
    testing_support::ToolViewer v(64, 48, false);
    CProfileDlg* w = CProfileDlg::Open(v.state, ProfileDirection::Vertical);
    ASSERT_NE(w, nullptr);
    // Lets the window run a tick first, so that it is known to be visible before the hide request.
    h.Clock().Advance(100);
    EXPECT_TRUE(w->IsVisible());
    // The last argument is the tick to wait for, 100 here where the histogram window is given 50.
    testing_support::ExpectFollowsHideRequest(h, *w, kHideProfile, 100);
}

}  // namespace
}  // namespace nivora
