#pragma once
// Points, sizes and rectangles in pixels, and the dialog-unit conversion. Point, Rect and
// Rgb are the drawing layer's own types, so window code uses one set throughout.
#include <cstdint>

#include "platform/draw/raster.h"

namespace nivora::ui {

using nivora::Point;
using nivora::Rect;  // right and bottom exclusive
using nivora::Rgb;

struct Size {
    int width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

inline bool Contains(const Rect& r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
inline Rect RectAt(Point topLeft, Size size) {
    return Rect{topLeft.x, topLeft.y, topLeft.x + size.width, topLeft.y + size.height};
}

// Dialog units to pixels with fixed base units (x: 6/4 = 1.5 px, y: 13/8 = 1.625 px),
// rounded to the nearest pixel like the window system's own mapping.
inline int DialogUnitsToPixelsX(int du) {
    const int n = du * 6;
    return n >= 0 ? (n + 2) / 4 : -((-n + 2) / 4);
}
inline int DialogUnitsToPixelsY(int du) {
    const int n = du * 13;
    return n >= 0 ? (n + 4) / 8 : -((-n + 4) / 8);
}

}  // namespace nivora::ui
