/*
 * Runs the viewer option dialog: the settings give the first selection, ClickViewerOption works
 * out each click, and the buttons are set from the result.
 */
#include "settings/windows/viewer_option.h"

#include "dialogs/dialog_titles.h"
#include "platform/services/services.h"
#include "resources/viewer_option_template.h"
#include "slots/slot_signals.h"

namespace nivora {

CViewerOption::CViewerOption(AppSettings& settings, std::uint8_t& openFlag,
                             std::string settingsPath)
    : OptionDialog(ViewerOptionTemplate(), settings, std::move(settingsPath), openFlag,
                   kHideViewerOption) {}

void CViewerOption::OnInitDialog() {
    SetTopmost(true);
    SetTitle(std::string(kProductName) + " - Viewer Option");
    selection_ = SelectViewerOptionButtons(settings_);
    ShowSelection();
    UpdateNow();
    StartPolling();
}

void CViewerOption::ShowSelection() {
    for (int id : ViewerOptionButtonIds()) CheckItem(id, IsSelected(selection_, id));
    // An on/off state of its own, so it is set straight from its field and not through IsSelected.
    CheckItem(viewer_option_ids::kLowBits, selection_.lowBits);
}

void CViewerOption::OnCommand(int id) {
    const OptionClickResult r = ClickViewerOption(id, settingsPath_, settings_, selection_);
    if (!r.handled) return;
    // Set before the message is raised, so the buttons already match the selection when it
    // appears.
    ShowSelection();
    if (!r.message.empty()) services::MessageBox(r.message, kProductName);
}

}  // namespace nivora
