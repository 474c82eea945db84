#pragma once
// CStatistics: the statistics tool window of one viewer. It shows the figures the viewer's
// tick wrote into its record, reads out the pixel under the mouse, and switches the
// viewer's region and its editing states (corner, move, the coordinates dialog).
//
//   CStatistics::Open(viewer, viewerWindow);   // the viewer's "Statistics" command

#include <cstdint>
#include <string>

#include "dialogs/hide_request_follower.h"
#include "platform/ui/dialog.h"
#include "resources/statistics_ids.h"

namespace nivora {

struct ViewerState;

class CStatistics : public ui::Dialog {
  public:
    static constexpr int kTimerId = 1;
    static constexpr int kTickMilliseconds = 100;

    // Creates the window, places it to the right of the viewer window and shows it; the
    // viewer's statisticsWindow points at it until it closes.
    static CStatistics* Open(ViewerState& viewer, ui::Dialog* viewerWindow);
    explicit CStatistics(ViewerState& viewer);

    // Also used by the viewer's "Exit Region Change ".
    void EndCornerEditing();
    void EndMoving();

    std::uint8_t cornerButtonRefresh = 0;
    std::uint8_t moveButtonRefresh = 0;

  protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnTimer(int id) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    // Every button's caption and look, and the region size line, from the viewer's state;
    // run after every change.
    void UpdateLooks();
    void RegionButton();
    void CornerButton();
    void MoveButton();
    void CoordinatesButton();
    void LeaveTypedCoordinates();
    void ChannelButton();
    void Readout();
    void CloseOnRequest();
    // What every close does: the slot's flags, the viewer's modes and its pointer to us.
    void ReleaseAndDestroy(bool byUser);

    ViewerState& viewer_;
    std::int32_t lastCursorX_ = -1000000, lastCursorY_ = -1000000;
    HideRequestFollower hide_;
    std::string shownRatio_;
};

}  // namespace nivora
