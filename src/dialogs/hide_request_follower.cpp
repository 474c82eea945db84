#include "dialogs/hide_request_follower.h"

namespace nivora {

std::optional<bool> HideRequestFollower::Poll(std::uint8_t current) {
    if (current == lastSeen_) return std::nullopt;
    lastSeen_ = current;
    // Only 1 (minimized) and 0 (restored) mean anything; another value moves no window.
    if (current > 1) return std::nullopt;
    return current == 1;
}

}  // namespace nivora
