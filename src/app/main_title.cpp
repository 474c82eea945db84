/*
 * Builds the title text from the viewer count; the tracker starts at 0, so a first Update(0)
 * returns an empty string.
 */
#include "app/main_title.h"

namespace nivora {

std::string MainWindowTitle(int openViewers) {
    if (openViewers == 0) return "Nivora";
    return "Nivora  (N=" + std::to_string(openViewers) + " )";
}

std::string MainTitleTracker::Update(int openViewers) {
    if (openViewers == lastShown_) return {};
    lastShown_ = openViewers;
    return MainWindowTitle(openViewers);
}

}  // namespace nivora
