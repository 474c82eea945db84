/*
 * Holds the level cursor, its typed entry and the channel button for the windows built on it. The
 * derived window passes its own control ids and carries out the export command. The cursor and its
 * text are separate members: the text is taken from the cursor on switching on, while turning a
 * typed text into a level is left to the derived window.
 */
#include "analysis/windows/level_cursor_window.h"

#include "analysis/level_depth.h"
#include "analysis/tool_window_text.h"
#include "analysis/windows/csv_export_flow.h"
#include "analysis/windows/level_entry_controls.h"
#include "settings/app_settings.h"
#include "viewstate/viewer_state.h"

namespace nivora {

LevelCursorWindow::LevelCursorWindow(const ui::DialogTemplate& tmpl, ViewerState& viewer)
    : ui::Dialog(tmpl), viewer_(viewer) {}

void LevelCursorWindow::OnContextMenu(ui::Point screen) {
    contextPoint_ = screen;
    const int chosen = TrackExportCsvMenu(*this, screen);
    if (chosen != 0) OnCommand(chosen);
}

std::uint32_t LevelCursorWindow::Depth() const { return LevelDepth(viewer_.record); }

void LevelCursorWindow::StartLevelCursor(int onOffId, int editId) {
    levelCursorOn_ = viewer_.settings->LVL_CURSOR == "ON" ? 1 : 0;
    if (levelCursorOn_) levelText_ = std::to_string(levelCursor_);
    ShowLevelCursorSwitch(*this, onOffId, editId, levelCursorOn_ != 0);
}

void LevelCursorWindow::ToggleLevelCursor(int onOffId, int editId) {
    // Switching off leaves the text as it was; switching on drops it for the cursor's present
    // level.
    if (levelCursorOn_) {
        levelCursorOn_ = 0;
    } else {
        levelText_ = std::to_string(levelCursor_);
        levelCursorOn_ = 1;
    }
    ShowLevelCursorSwitch(*this, onOffId, editId, levelCursorOn_ != 0);
    SetItemText(editId, levelText_);
}

bool LevelCursorWindow::CheckLevelText() {
    // The upper limit follows the image's depth at the time of the check.
    return CheckEntryWithNotice(*this, kLevelItemName, levelText_, savedLevelText_, 0,
                                static_cast<std::int32_t>(MaxLevel(Depth())))
        .passes;
}

void LevelCursorWindow::ShowChannelButton(int id, const ChannelLook& look) {
    SetItemText(id, look.text);
    ShowItem(id, true);
    shownChannel_ = look.shown;
}

void LevelCursorWindow::HideChannelButton(int id) {
    SetItemText(id, " ");
    ShowItem(id, false);
    shownChannel_ = 0;
}

}  // namespace nivora
