#pragma once
// Following one entry of hideRequests (the main window's minimize state) from a window's own
// timer.

#include <cstdint>
#include <optional>

namespace nivora {

// Poll gives true (hide) when the entry changed to 1 and false (show) when it changed to 0
// since it was last seen, nothing otherwise.
class HideRequestFollower {
  public:
    std::optional<bool> Poll(std::uint8_t current);

  private:
    std::uint8_t lastSeen_ = 0;
};

}  // namespace nivora
