#pragma once
// Where the placement helpers put a window. They only compute; the window code moves the
// window there and never changes its size.

namespace nivora {

struct PlacePoint {
    int x = 0;
    int y = 0;
    bool operator==(const PlacePoint&) const = default;
};

// A window rectangle in screen pixels (right and bottom exclusive, as window rectangles are).
struct PlaceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

enum class PlaceSide { Right, Below };

// Centred, 30 pixels above the middle, the top never above the screen.
PlacePoint CenterOnScreenPosition(int screenWidth, int screenHeight, int width, int height);

// The same share of the free room left and above: 0 % is the screen edge, 100 % puts the
// window against the opposite edge.
PlacePoint ScreenPercentPosition(int screenWidth, int screenHeight, int width, int height,
                                 int xPercent, int yPercent);

// Ten pixels to the right of the anchor (or to its left when the right side has no room),
// or ten pixels below it (or above when there is no room below).
PlacePoint BesideWindowPosition(const PlaceRect& anchor, int width, int height, int screenWidth,
                                int screenHeight, PlaceSide side);

}  // namespace nivora
