#pragma once
// The frame a window manager will give a window, asked for before the window is mapped, so
// that a window placed by its frame (its size counting) lands where it was placed the first
// time too.
#include <QMargins>

#include <optional>

class QWidget;

namespace nivora::ui {

// The extents the window manager will give the window's frame. Waits a short while for the
// answer; nothing at once on a desktop without such a window manager.
std::optional<QMargins> RequestFrameExtents(QWidget& window);

}  // namespace nivora::ui
