#pragma once
// The keys of a viewer: "+" and "-" step the size like one wheel notch at the middle of
// the part on the screen, "1" shows 100 %, "F" fits the image to the monitor. Keys held
// with Ctrl are not the viewer's; Enter and Escape stay swallowed without doing anything.

#include "platform/draw/raster.h"

namespace nivora {

enum class ViewerShortcut { None, ZoomIn, ZoomOut, ActualSize, FitToMonitor };

// key: the program's key number (platform/ui/events.h).
ViewerShortcut ViewerShortcutOf(int key, bool ctrl);

// Wheel amount of one notch, signed as the wheel's: + away from the user (zoom in).
inline constexpr int kWheelNotch = 120;

// The client point a key's size change keeps still: the middle of the client area.
Point ClientCentre(const Rect& client);

}  // namespace nivora
