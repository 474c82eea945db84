#pragma once
// What the histogram and profile windows share: a viewer, a level cursor with its ON/OFF
// button and typed entry, the channel button, and the export context menu. The windows keep
// their own rules for when the cursor moves and what a refresh redraws.

#include <cstdint>
#include <string>

#include "analysis/profile_view_text.h"
#include "dialogs/hide_request_follower.h"
#include "platform/ui/dialog.h"

namespace nivora {

struct ViewerState;

class LevelCursorWindow : public ui::Dialog {
  public:
    std::uint32_t LevelCursor() const { return levelCursor_; }
    bool LevelCursorOn() const { return levelCursorOn_ != 0; }

  protected:
    LevelCursorWindow(const ui::DialogTemplate& tmpl, ViewerState& viewer);

    // The export menu; a chosen command goes to OnCommand.
    void OnContextMenu(ui::Point screen) override;

    std::uint32_t Depth() const;
    // On as the LVL_CURSOR setting says, the entry starting at the cursor's level.
    void StartLevelCursor(int onOffId, int editId);
    // A press of the ON/OFF button.
    void ToggleLevelCursor(int onOffId, int editId);
    // The check of the typed level; shows the value-range dialog for a new refusal.
    bool CheckLevelText();
    // The channel button with the look's text (colour), or blank and hidden (monochrome).
    void ShowChannelButton(int id, const ChannelLook& look);
    void HideChannelButton(int id);

    ViewerState& viewer_;
    std::uint32_t levelCursor_ = 128;
    std::uint8_t levelCursorOn_ = 0;
    std::string levelText_, savedLevelText_;
    std::uint32_t lastLevel_ = 0;
    std::uint32_t lastDepth_ = 0;
    std::uint32_t shownChannel_ = 0;
    std::uint8_t keyStepArmed_ = 0;
    HideRequestFollower hide_;
    ui::Point contextPoint_;
};

}  // namespace nivora
