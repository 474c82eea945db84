// Keys, mouse, wheel, context menu, drops and frame notifications reach the window's hooks.
#include <gtest/gtest.h>

#include "gui/platform/test_windows.h"
#include "harness/drive.h"
#include "harness/harness.h"

namespace nivora {
namespace {

using harness::Harness;
using test::ProbeWindow;
using test::SampleTemplate;

// The window's key hook sees a key before the focused control does. A true result swallows the
// key, while Enter and Escape are kept from the controls even when the hook returns false.
TEST(KeyFilter, RunsFirstAndEnterAndEscapeNeverReachTheControls) {
    Harness h;
    auto* w = new ProbeWindow(SampleTemplate());
    w->onKey = [](ProbeWindow&, const ui::KeyEvent& k) { return k.key == 'X'; };
    w->CreateModeless();
    w->Show();
    // Item 10 holds "start" in the template, so the result "ab" also shows that typing replaces
    // the old text. The edit keeps the focus, which is why the next two keys are logged at 10.
    ASSERT_TRUE(harness::TypeText(*w, 10, "aXb"));
    EXPECT_EQ(w->GetItemText(10), "ab") << "the swallowed key must not reach the edit";
    harness::PressKey(*w, ui::key::kEnter);
    harness::PressKey(*w, ui::key::kEscape);
    // Neither Enter nor Escape closes the window by itself; a window that wants this has to do it
    // in its own handling.
    EXPECT_TRUE(w->IsVisible());
    EXPECT_FALSE(w->IsDestroyed());
    // The last two entries belong to the two key presses above: 13 is Enter and 27 is Escape.
    const std::vector<std::string> keys(w->log.end() - 2, w->log.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"key 13 at 10", "key 27 at 10"}));
    EXPECT_EQ(w->GetItemText(10), "ab");
}

TEST(KeyFilter, NumberOnlyEditTakesDigitsOnlyAndFocusChangesAreReported) {
    Harness h;
    auto* w = new ProbeWindow(SampleTemplate());
    w->CreateModeless();
    w->Show();
    // The letter is dropped and the digits around it are kept in order, so "12a3" becomes "123".
    harness::TypeText(*w, 11, "12a3");
    EXPECT_EQ(w->GetItemText(11), "123");
    harness::Focus(*w, 10);
    EXPECT_EQ(w->GetFocusItem(), 10);
    std::vector<std::string> focus;
    // The log also holds other events, so only entries that begin with "focus" are kept. The exact
    // list shows that leaving 11 is reported before entering 10.
    for (const std::string& e : w->log)
        if (e.rfind("focus", 0) == 0) focus.push_back(e);
    EXPECT_EQ(focus, (std::vector<std::string>{"focus in 11", "focus out 11", "focus in 10"}));
    // Clicking a button takes the focus first, so an edit's focus-out check runs before the
    // command.
    harness::Click(*w, 1);
    EXPECT_EQ(std::vector<std::string>(w->log.end() - 2, w->log.end()),
              (std::vector<std::string>{"focus out 10", "command 1"}));
}

TEST(Mouse, ButtonsMovesAndModifiersInClientPixels) {
    Harness h;
    auto* w = new ProbeWindow(SampleTemplate());
    w->CreateModeless();
    w->Show();
    // (220, 50) lies on the surface, (15, 50) on the label: both let the mouse through.
    harness::MouseDown(*w, ui::MouseButton::Left, {220, 50}, false, true);
    // The modifiers belong to a single call: Ctrl was passed with the press before this and is not
    // passed here, so the move must report it as up.
    harness::MouseMove(*w, {221, 52});
    harness::MouseUp(*w, ui::MouseButton::Left, {222, 53});
    harness::MouseDown(*w, ui::MouseButton::Right, {15, 50}, true, false);
    harness::MouseUp(*w, ui::MouseButton::Right, {15, 50});
    harness::MouseDown(*w, ui::MouseButton::Middle, {5, 5});
    harness::MouseMove(*w, {9, 7});
    harness::MouseUp(*w, ui::MouseButton::Middle, {9, 7});
    using A = ui::MouseAction;
    using B = ui::MouseButton;
    // The held flags give the state after the event: a left press already counts as held and its
    // release no longer does. A move names no button, even during a drag, so a handler has to read
    // the held flags to recognise one.
    const struct {
        A action;
        B button;
        ui::Point at;
        bool shift, ctrl, leftHeld, middleHeld;
    } expected[] = {
        {A::Down, B::Left, {220, 50}, false, true, true, false},
        {A::Move, B::None, {221, 52}, false, false, true, false},
        {A::Up, B::Left, {222, 53}, false, false, false, false},
        {A::Down, B::Right, {15, 50}, true, false, false, false},
        {A::Up, B::Right, {15, 50}, false, false, false, false},
        {A::Down, B::Middle, {5, 5}, false, false, false, true},
        {A::Move, B::None, {9, 7}, false, false, false, true},
        {A::Up, B::Middle, {9, 7}, false, false, false, false},
    };
    // Has to stop the test on a mismatch, since the loop below indexes mice by the length of the
    // expected table.
    ASSERT_EQ(w->mice.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ui::MouseEvent& e = w->mice[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.action, expected[i].action);
        EXPECT_EQ(e.button, expected[i].button);
        EXPECT_EQ(e.client, expected[i].at);
        EXPECT_EQ(e.shift, expected[i].shift);
        EXPECT_EQ(e.ctrl, expected[i].ctrl);
        EXPECT_EQ(e.leftDown, expected[i].leftHeld);
        EXPECT_EQ(e.middleDown, expected[i].middleHeld);
    }
    // A press on a button belongs to the button, not to the window.
    harness::MouseDown(*w, ui::MouseButton::Left,
                       w->GetItemRect(1).left == 0
                           ? ui::Point{1, 1}
                           : ui::Point{w->GetItemRect(1).left + 2, w->GetItemRect(1).top + 2});
    // The count is still the eight events from the table, so the press on item 1 added nothing.
    EXPECT_EQ(w->mice.size(), std::size(expected));
}

TEST(Mouse, WheelAndContextMenuCarryScreenPoints) {
    Harness h;
    auto* w = new ProbeWindow(SampleTemplate());
    w->CreateModeless();
    w->Show();
    // Wheel and context menu events take screen points, unlike the client points of the mouse
    // buttons, so the position is converted first.
    const ui::Point onSurface = w->ClientToScreen({215, 55});
    harness::Wheel(*w, -120, onSurface);
    // A turn of 240 must arrive as one event with its full amount, not as two of 120.
    harness::Wheel(*w, 240, onSurface);
    // Over a (disabled or enabled) edit the window's own context menu runs.
    const ui::Rect edit = w->GetItemRect(10);
    const ui::Point onEdit = w->ClientToScreen({edit.left + 3, edit.top + 3});
    harness::ContextMenu(*w, onEdit);
    // The same point is used again with the edit disabled; both requests must reach the window,
    // giving two equal entries.
    w->EnableItem(10, false);
    harness::ContextMenu(*w, onEdit);
    EXPECT_EQ(w->wheels,
              (std::vector<std::pair<int, ui::Point>>{{-120, onSurface}, {240, onSurface}}));
    EXPECT_EQ(w->contextPoints, (std::vector<ui::Point>{onEdit, onEdit}));
}

TEST(Drops, OnlyWhenAcceptingFilesAndAllPathsArrive) {
    Harness h;
    auto* w = new ProbeWindow(SampleTemplate());
    w->CreateModeless();
    w->Show();
    // Nothing has called AcceptFiles yet, so this drop must leave no trace.
    harness::DropFiles(*w, {"/tmp/a.bmp"});
    EXPECT_TRUE(w->drops.empty());
    w->AcceptFiles(true);
    // Three files make one drop event with the paths in order, and the space in the first path
    // must not split it.
    harness::DropFiles(*w, {"/tmp/a b.bmp", "/tmp/c.tif", "/tmp/d.tif"});
    ASSERT_EQ(w->drops.size(), 1u);
    EXPECT_EQ(w->drops[0], (std::vector<std::string>{"/tmp/a b.bmp", "/tmp/c.tif", "/tmp/d.tif"}));
}

TEST(Frame, MinimizeRestoreAndTheCloseBoxOfAModelessWindow) {
    Harness h;
    // Lives outside the window because w is deleted by the close box and may not be read
    // afterwards.
    bool deleted = false;
    auto* w = new ProbeWindow(SampleTemplate(), &deleted);
    w->CreateModeless();
    w->Show();
    w->Minimize();
    EXPECT_TRUE(w->IsMinimized());
    w->Restore();
    EXPECT_EQ(std::vector<std::string>(w->log.end() - 2, w->log.end()),
              (std::vector<std::string>{"minimize", "restore"}));
    harness::CloseBox(*w);  // the default close destroys a modeless window and deletes it
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(harness::Windows().empty());
}

TEST(Frame, DestroyInsideACommandDeletesAfterTheHandler) {
    Harness h;
    bool deleted = false;
    auto* w = new ProbeWindow(SampleTemplate(), &deleted);
    // Starts as true so that the check below fails if the handler never runs.
    bool deletedDuringHandler = true;
    // The running handler is itself a member of the window. Deleting the window inside
    // DestroyWindow would destroy the function while it executes, so the deletion has to wait
    // until it has returned.
    w->onCommand = [&](ProbeWindow& self, int) {
        self.DestroyWindow();
        deletedDuringHandler = deleted;
    };
    w->CreateModeless();
    w->Show();
    ASSERT_TRUE(harness::Click(*w, 2));
    EXPECT_FALSE(deletedDuringHandler);
    EXPECT_TRUE(deleted);
}

// Dialog units scale by 6/4 across and 13/8 down: 200 * 6 / 4 = 300 and 120 * 13 / 8 = 195. These
// are client sizes; the frame comes on top.
TEST(Frame, ClientSizeIsExactAndGeometryRoundTrips) {
    Harness h;
    auto* w = new ProbeWindow(SampleTemplate());
    w->CreateModeless();
    // 200 x 120 dialog units.
    EXPECT_EQ(w->GetClientRect(), (ui::Rect{0, 0, 300, 195}));
    w->SetClientSize(640, 480);
    w->Show();
    EXPECT_EQ(w->GetClientRect(), (ui::Rect{0, 0, 640, 480}));
    // Read after Show, so that moves reported during set-up do not count. Of the two equal calls
    // below only the first may add one.
    const int shownMoves = w->moves;
    w->SetWindowPos({100, 80});
    w->SetWindowPos({100, 80});  // not a move
    EXPECT_EQ(w->moves, shownMoves + 1);
    const ui::Rect frame = w->GetWindowRect();
    EXPECT_EQ(frame.left, 100);
    EXPECT_EQ(frame.top, 80);
    // Shifts the frame by (5, 7) and makes it 10 wider and 20 taller, which is why the right edge
    // moves by 15 and the bottom by 27.
    w->MoveWindow(
        ui::Rect{frame.left + 5, frame.top + 7, frame.right + 5 + 10, frame.bottom + 7 + 20});
    EXPECT_EQ(w->GetWindowRect(),
              (ui::Rect{frame.left + 5, frame.top + 7, frame.right + 15, frame.bottom + 27}));
    // The frame's borders keep their thickness, so the growth goes to the client area: 640 + 10
    // and 480 + 20.
    EXPECT_EQ(w->GetClientRect(), (ui::Rect{0, 0, 650, 500}));
}

}  // namespace
}  // namespace nivora
