/*
 * Computes top-left window positions from plain sizes, without asking the window system.
 */
#include "dialogs/placement.h"

namespace nivora {

// A 200 pixel high window on a 1080 pixel screen gets y = 540 - 100 - 30 = 410. Only y is held at
// 0; x goes negative when the window is wider than the screen.
PlacePoint CenterOnScreenPosition(int screenWidth, int screenHeight, int width, int height) {
    PlacePoint p;
    p.x = screenWidth / 2 - width / 2;
    p.y = screenHeight / 2 - height / 2 - 30;
    if (p.y < 0) p.y = 0;
    return p;
}

PlacePoint ScreenPercentPosition(int screenWidth, int screenHeight, int width, int height,
                                 int xPercent, int yPercent) {
    PlacePoint p;
    // The product is formed in double, so it cannot overflow an int; the cast drops the fraction.
    p.x = static_cast<int>(static_cast<double>(screenWidth - width) * xPercent / 100.0);
    p.y = static_cast<int>(static_cast<double>(screenHeight - height) * yPercent / 100.0);
    return p;
}

PlacePoint BesideWindowPosition(const PlaceRect& anchor, int width, int height, int screenWidth,
                                int screenHeight, PlaceSide side) {
    PlacePoint p;
    if (side == PlaceSide::Right) {
        p.x = anchor.right + 10;
        if (p.x + width > screenWidth) {
            // With the anchor at 1500 to 1800, a width of 300 and a 1920 pixel screen, 1810 + 300
            // does not fit, so x becomes 1190.
            p.x = anchor.left - 10 - width;
            if (p.x < 0) p.x = 0;
        }
        p.y = anchor.top < 20 ? 20 : anchor.top;
    } else {
        p.y = anchor.bottom + 10;
        if (p.y + height > screenHeight) {
            p.y = anchor.top - 10 - height;
            if (p.y < 20) p.y = 20;
        }
        p.x = anchor.left;
    }
    return p;
}

}  // namespace nivora
