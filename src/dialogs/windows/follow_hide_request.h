#pragma once
// A window that hides while the main window is minimized calls this on every tick with its
// entry of hideRequests.

#include <cstdint>

#include "dialogs/hide_request_follower.h"

namespace nivora {
namespace ui {
class Dialog;
}

// Hides or shows `window` when the entry changed since `follower` last saw it.
void FollowHideRequest(ui::Dialog& window, HideRequestFollower& follower, std::uint8_t current);

}  // namespace nivora
