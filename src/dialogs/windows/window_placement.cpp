/*
 * Measures a window, has a position computed from plain numbers and moves the window there.
 * CenterOnScreen and PlaceAtScreenPercent ask for the screen size at each call, while
 * PlaceBesideWindow relies on the size its caller passes.
 */
#include "dialogs/windows/window_placement.h"

#include "platform/services/services.h"
#include "platform/ui/dialog.h"

namespace nivora {

// The window needs its final size before this call, since a later resize would leave it off
// centre.
void CenterOnScreen(ui::Dialog& window) {
    const ui::Size screen = services::GetScreenMetrics().screen;
    const ui::Rect r = window.GetWindowRect();
    const PlacePoint p = CenterOnScreenPosition(
        screen.width, screen.height, static_cast<int>(r.Width()), static_cast<int>(r.Height()));
    window.SetWindowPos({p.x, p.y});
}

void PlaceAtScreenPercent(ui::Dialog& window, int xPercent, int yPercent) {
    const ui::Size screen = services::GetScreenMetrics().screen;
    const ui::Rect r = window.GetWindowRect();
    const PlacePoint p =
        ScreenPercentPosition(screen.width, screen.height, static_cast<int>(r.Width()),
                              static_cast<int>(r.Height()), xPercent, yPercent);
    window.SetWindowPos({p.x, p.y});
}

void PlaceBesideWindow(ui::Dialog* anchor, ui::Dialog* window, int screenWidth, int screenHeight,
                       PlaceSide side) {
    if (anchor == nullptr || window == nullptr) return;
    const ui::Rect a = anchor->GetWindowRect();
    const ui::Rect b = window->GetWindowRect();
    const int w = static_cast<int>(b.Width()), h = static_cast<int>(b.Height());
    const PlacePoint p = BesideWindowPosition({a.left, a.top, a.right, a.bottom}, w, h, screenWidth,
                                              screenHeight, side);
    // The far edges are rebuilt from the measured size, which keeps it: a 200 by 80 window placed
    // at (100, 50) gets the edges 100, 50, 300 and 130.
    window->MoveWindow({p.x, p.y, p.x + w, p.y + h});
}

}  // namespace nivora
