#pragma once
// A window larger than the desktop is kept as a virtual rectangle: the program sees its whole
// frame and client, while the toolkit window (and so its backing store) covers only the part
// the desktop can show. This is the toolkit-free arithmetic of that split.
#include "platform/ui/geometry.h"

namespace nivora::ui {

struct ShownPart {
    Rect real;     // the toolkit window's rectangle (screen pixels, frame excluded)
    Point offset;  // where the virtual window's top-left lies inside it (zero or negative)
    friend bool operator==(const ShownPart&, const ShownPart&) = default;
};

// `window` is the virtual rectangle (screen pixels, frame excluded), `desktop` what the
// screens cover. A side no longer than the desktop's stays whole, wherever it lies, so a
// window dragged partly off the screen keeps its size; a longer side is cut to the part on
// the desktop, or to the desktop's length at its own start when no part of it is there.
ShownPart SplitShownPart(const Rect& window, const Rect& desktop);

}  // namespace nivora::ui
