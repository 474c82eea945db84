#pragma once
// The region coordinates dialog as the statistics window reaches it. The dialog is one of
// the viewer's windows, whose library builds on the statistics window's, so the statistics
// window calls it through this interface; the viewer hands the real one over in its
// ViewerState.

#include <cstdint>

namespace nivora {

namespace ui {
class Dialog;
}
struct ViewerState;

class CoordinatesDialogs {
  public:
    virtual ~CoordinatesDialogs() = default;
    // Creates the viewer's dialog below `statisticsWindow` and shows it. The two flags
    // belong to the statistics window: raising them ends its corner editing and moving.
    virtual void Open(ViewerState& viewer, std::uint8_t& cornerButtonRefresh,
                      std::uint8_t& moveButtonRefresh, ui::Dialog* statisticsWindow) = 0;
    // The dialog opened last leaves its edit state, if it is on.
    virtual void LeaveEditStateOfLast() = 0;
};

}  // namespace nivora
