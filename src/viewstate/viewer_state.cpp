/*
 * Gives each new viewer zero-filled tables.
 */
#include "viewstate/viewer_state.h"

namespace nivora {

ViewerState::ViewerState() {
    // Any 16-bit sample, up to 65535, has an entry.
    for (auto& h : histograms) h.assign(kViewerLevelCount, 0);
    for (auto& p : profiles) p.assign(kViewerLevelCount, 0);
}

}  // namespace nivora
