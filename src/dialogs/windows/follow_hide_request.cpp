/*
 * Turns a change reported by Poll into Hide or Show, and leaves the window untouched when Poll
 * returns nothing.
 */
#include "dialogs/windows/follow_hide_request.h"

#include "platform/ui/dialog.h"

namespace nivora {

void FollowHideRequest(ui::Dialog& window, HideRequestFollower& follower, std::uint8_t current) {
    if (const auto hide = follower.Poll(current)) {
        if (*hide) window.Hide();
        else window.Show();
    }
}

}  // namespace nivora
