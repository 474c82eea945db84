#pragma once
// CCoordinate: the region coordinates dialog of a viewer, opened by the statistics window's
// "H-V ON" while the region is on. It follows the region while not editing; in its edit
// state the typed values are checked and applied by "ENTER" or the Enter key.

#include <cstdint>

#include "dialogs/hide_request_follower.h"
#include "platform/ui/dialog.h"
#include "resources/coordinate_ids.h"
#include "viewstate/coordinates_dialogs.h"

namespace nivora {

struct ViewerState;

// The coordinates dialogs as the statistics windows open them.
CoordinatesDialogs& CoordinatesDialogsOfViewers();

class CCoordinate : public ui::Dialog {
  public:
    static constexpr int kTimerId = 1;
    static constexpr int kTickMilliseconds = 100;

    // Creates the dialog below `statisticsWindow` and shows it. The two flags belong to the
    // statistics window: raising them ends its corner editing and moving.
    static CCoordinate* Open(ViewerState& viewer, std::uint8_t& cornerButtonRefresh,
                             std::uint8_t& moveButtonRefresh, ui::Dialog* statisticsWindow);
    CCoordinate(ViewerState& viewer, std::uint8_t& cornerButtonRefresh,
                std::uint8_t& moveButtonRefresh);
    ~CCoordinate() override;

    // The dialog opened last (the viewer's "Exit Region Change " acts on it); nullptr when
    // it has closed.
    static CCoordinate* Last();

    // Ends the edit state, if it is on.
    void LeaveEditState();
    bool Editing() const;

  protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnTimer(int id) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;
    void OnClose() override;

  private:
    void FillTexts();
    // EDIT, ENTER and the four edits' text colour from the edit state.
    void UpdateLooks();
    void Apply();

    ViewerState& viewer_;
    std::uint8_t& cornerButtonRefresh_;
    std::uint8_t& moveButtonRefresh_;
    HideRequestFollower hide_;
};

}  // namespace nivora
