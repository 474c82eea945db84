// A window larger than the desktop: the program keeps its whole rectangle, the toolkit
// window (and what it paints) covers only the part the desktop shows.
#include <gtest/gtest.h>

#include "gui/platform/test_windows.h"
#include "harness/drive.h"
#include "harness/harness.h"
#include "platform/ui/shown_part.h"

namespace nivora {
namespace {

using harness::Harness;
using test::ProbeWindow;
using test::SampleTemplate;

TEST(ShownPart, CutsOnlyTheSidesLongerThanTheDesktop) {
    const ui::Rect desk{0, 0, 1920, 1080};
    struct Case {
        ui::Rect window;
        ui::ShownPart part;
    } cases[] = {
        // Fits: whole, wherever it is, also partly off the desktop.
        {{100, 50, 740, 530}, {{100, 50, 740, 530}, {0, 0}}},
        {{-200, -30, 440, 450}, {{-200, -30, 440, 450}, {0, 0}}},
        // A 21,888-wide window starting left of the desktop: the desktop's width.
        {{-5000, 100, 16888, 600}, {{0, 100, 1920, 600}, {-5000, 0}}},
        // Taller and wider, starting inside: cut at the right and bottom edges.
        {{300, 200, 22188, 14792}, {{300, 200, 1920, 1080}, {0, 0}}},
        // Entirely right of the desktop: the desktop's length at its own start.
        {{3000, 0, 6000, 100}, {{3000, 0, 4920, 100}, {0, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::SplitShownPart(c.window, desk), c.part)
            << c.window.left << "," << c.window.top << " " << c.window.Width() << "x"
            << c.window.Height();
    }
}

TEST(LargeWindow, KeepsItsWholeRectangleWhileTheToolkitWindowStaysOnTheDesktop) {
    Harness h;  // a 1920 x 1080 desktop
    auto* w = new ProbeWindow(SampleTemplate());
    w->CreateModeless();
    w->SetClientSize(21888, 14592);
    w->MoveItem(70, ui::Rect{0, 0, 21888, 14592});
    w->SetWindowPos({-6000, -4000});
    w->Show();
    const ui::Rect frame = w->GetWindowRect();
    const ui::Point client = w->ClientToScreen({0, 0});
    const int l = client.x - frame.left, t = client.y - frame.top;
    const int r = static_cast<int>(frame.right - client.x - 21888);
    const int b = static_cast<int>(frame.bottom - client.y - 14592);
    EXPECT_EQ(frame.left, -6000);
    EXPECT_EQ(frame.top, -4000);
    EXPECT_GE(l, 0);
    EXPECT_GE(r, 0);
    EXPECT_GE(t, 0);
    EXPECT_GE(b, 0);
    EXPECT_EQ(w->GetClientRect(), (ui::Rect{0, 0, 21888, 14592}));
    EXPECT_EQ(w->ScreenToClient({100, 50}), (ui::Point{6100 - l, 4050 - t}));
    // The toolkit window and its frame fit the desktop.
    EXPECT_EQ(harness::ShownRect(*w), (ui::Rect{l, t, 1920 - r, 1080 - b}));

    // Painting the window paints the surface only where the desktop shows it.
    w->paints.clear();
    const ui::Image img = harness::Grab(*w);
    EXPECT_EQ(img.width, 1920 - l - r);
    EXPECT_EQ(img.height, 1080 - t - b);
    ASSERT_FALSE(w->paints.empty());
    for (const ui::Rect& p : w->paints) {
        EXPECT_GE(p.left, 6000);
        EXPECT_GE(p.top, 4000);
        EXPECT_LE(p.right, 6000 + 1920);
        EXPECT_LE(p.bottom, 4000 + 1080);
    }

    // Moves keep their meaning: the whole rectangle moves, the shown part follows.
    const int moves = w->moves;
    w->SetWindowPos({500, 300});
    EXPECT_EQ(w->moves, moves + 1);
    EXPECT_EQ(w->GetWindowRect(), (ui::Rect{500, 300, 500 + static_cast<int>(frame.Width()),
                                            300 + static_cast<int>(frame.Height())}));
    EXPECT_EQ(w->ClientToScreen({0, 0}), (ui::Point{500 + l, 300 + t}));
    EXPECT_EQ(harness::ShownRect(*w), (ui::Rect{500 + l, 300 + t, 1920 - r, 1080 - b}));
    // Back to a size that fits: the toolkit window is the whole window again.
    w->SetClientSize(640, 480);
    EXPECT_EQ(harness::ShownRect(*w), (ui::Rect{500 + l, 300 + t, 500 + l + 640, 300 + t + 480}));
}

}  // namespace
}  // namespace nivora
