#pragma once
// Moving a window to its place on the screen; none of these changes its size.

#include "dialogs/placement.h"

namespace nivora {
namespace ui {
class Dialog;
}

// Centred on the primary screen, 30 pixels high, never above its top.
void CenterOnScreen(ui::Dialog& window);

// At a share of the free room of the primary screen, e.g. (3, 3) near the top left corner.
void PlaceAtScreenPercent(ui::Dialog& window, int xPercent, int yPercent);

// Beside the anchor, to the right or below (see BesideWindowPosition); nothing happens
// when either window is missing. The screen size is the one recorded at start-up.
void PlaceBesideWindow(ui::Dialog* anchor, ui::Dialog* window, int screenWidth, int screenHeight,
                       PlaceSide side);

}  // namespace nivora
