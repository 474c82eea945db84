/*
 * Opens please-wait windows inside a harness with a fixed 1280 x 1024 screen and checks where they
 * land and what removes them. One test follows a single window from opening to destruction; the
 * other opens two, one as a fixed anchor and one as the window the placement helpers move. The
 * harness is created and given its screen before a window opens, because the expected positions
 * are worked out from that size.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/windows/please_wait.h"
#include "dialogs/windows/window_placement.h"
#include "harness/drive.h"
#include "harness/harness.h"

namespace nivora {
namespace {

// Compares addresses only and does not look inside w, so it can be asked about a window that has
// already been destroyed.
bool IsLive(const ui::Dialog* w) {
    const auto all = harness::Windows();
    return std::find(all.begin(), all.end(), w) != all.end();
}

TEST(CPleaseWait, CentredWithoutCloseBoxUntilItsOwnerDestroysIt) {
    harness::Harness h;
    h.User().SetScreen({{1280, 1024}, {0, 0, 1280, 1000}, 23});
    CPleaseWait* wait = CPleaseWait::Open();
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(wait->IsVisible());
    EXPECT_EQ(wait->GetTitle(), "Nivora (Loading File Data)");
    // Placed while still hidden, when only its client size is known.
    const ui::Rect r = wait->GetWindowRect(), c = wait->GetClientRect();
    // The middle of the 1280 pixels is 640, so a width of 300 gives left = 490. Centring by the
    // frame or by the client width is accepted.
    EXPECT_TRUE(r.left == 640 - static_cast<int>(r.Width()) / 2 ||
                r.left == 640 - static_cast<int>(c.Width()) / 2)
        << r.left;
    // Half of the full 1024 is 512, not half of the 1000 in the second rectangle; the window then
    // sits 30 pixels higher.
    EXPECT_TRUE(r.top == 512 - static_cast<int>(r.Height()) / 2 - 30 ||
                r.top == 512 - static_cast<int>(c.Height()) / 2 - 30)
        << r.top;
    // The close box must leave the window alive; only the owner's DestroyWindow below takes it out
    // of the list.
    harness::CloseBox(*wait);
    EXPECT_TRUE(IsLive(wait));
    wait->DestroyWindow();
    EXPECT_FALSE(IsLive(wait));
}

TEST(WindowPlacement, MovesWithoutResizing) {
    harness::Harness h;
    h.User().SetScreen({{1280, 1024}, {0, 0, 1280, 1000}, 23});
    CPleaseWait* anchor = CPleaseWait::Open();
    CPleaseWait* w = CPleaseWait::Open();
    ASSERT_TRUE(anchor && w);
    const ui::Rect before = w->GetWindowRect();

    anchor->SetWindowPos({1000, 300});
    const ui::Rect a = anchor->GetWindowRect();
    // With the anchor's left edge at 1000, a 200 wide window would go to 1000 - 10 - 200 = 790: it
    // flips to the left side and keeps the 10 pixel gap.
    PlaceBesideWindow(anchor, w, 1280, 1024, PlaceSide::Right);  // no room right of it
    ui::Rect r = w->GetWindowRect();
    EXPECT_EQ(r.left, a.left - 10 - static_cast<int>(before.Width()));
    EXPECT_EQ(r.top, a.top);
    EXPECT_EQ(r.Width(), before.Width());
    EXPECT_EQ(r.Height(), before.Height());

    PlaceBesideWindow(anchor, w, 1280, 1024, PlaceSide::Below);
    r = w->GetWindowRect();
    EXPECT_EQ(r.left, a.left);
    EXPECT_EQ(r.top, a.bottom + 10);

    PlaceBesideWindow(nullptr, w, 1280, 1024, PlaceSide::Below);  // nothing happens
    EXPECT_EQ(w->GetWindowRect(), r);

    // The percentages apply to the free space, not to the screen: for a width of 200, (1280 - 200)
    // * 98 / 100 = 1058, so the window stays wholly on the screen.
    PlaceAtScreenPercent(*w, 98, 3);
    r = w->GetWindowRect();
    EXPECT_EQ(r.left, static_cast<int>((1280 - before.Width()) * 98 / 100));
    EXPECT_EQ(r.top, static_cast<int>((1024 - before.Height()) * 3 / 100));
    EXPECT_EQ(r.Width(), before.Width());
    anchor->DestroyWindow();
    w->DestroyWindow();
}

}  // namespace
}  // namespace nivora
