/*
 * Maps a key press to a viewer action, and finds the middle of the client area.
 */
#include "viewer/viewer_shortcuts.h"

#include "platform/ui/events.h"

namespace nivora {

ViewerShortcut ViewerShortcutOf(int key, bool ctrl) {
    if (ctrl) return ViewerShortcut::None;
    switch (key) {
        case ui::key::kPlus: return ViewerShortcut::ZoomIn;
        case ui::key::kMinus: return ViewerShortcut::ZoomOut;
        case '1': return ViewerShortcut::ActualSize;
        case 'F': return ViewerShortcut::FitToMonitor;
        default: return ViewerShortcut::None;
    }
}

Point ClientCentre(const Rect& client) {
    // Half the size is added to the near edge, so a shifted rectangle works too: left 10, right 21
    // gives 10 + 5 = 15.
    return {client.left + (client.right - client.left) / 2,
            client.top + (client.bottom - client.top) / 2};
}

}  // namespace nivora
