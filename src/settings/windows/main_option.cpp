/*
 * Runs the dialog that picks the main window's start position. Opening it derives the selected
 * button from the settings; a click goes through ClickMainOption, which updates settings,
 * selection and file, and then the buttons are redrawn.
 */
#include "settings/windows/main_option.h"

#include "dialogs/dialog_titles.h"
#include "resources/main_option_template.h"
#include "slots/slot_signals.h"

namespace nivora {

namespace {
constexpr int kPositionButtons[] = {main_option_ids::kStartTopLeft, main_option_ids::kStartTopRight,
                                    main_option_ids::kStartLast};
}  // namespace

CMainOption::CMainOption(AppSettings& settings, std::string settingsPath)
    : OptionDialog(MainOptionTemplate(), settings, std::move(settingsPath),
                   Signals().mainOptionOpen, kHideMainOption) {}

void CMainOption::OnInitDialog() {
    openFlag_ = 1;
    SetTitle(std::string(kProductName) + " - Main Dialog Option ");
    // Must come before ShowSelection, which reads selected_.
    selected_ = SelectMainOptionButton(settings_);
    ShowSelection();
    StartPolling();
}

void CMainOption::ShowSelection() {
    // Sets all three buttons, so the previously checked one is cleared.
    for (int id : kPositionButtons) CheckItem(id, id == selected_);
}

void CMainOption::OnCommand(int id) {
    // A failed write is not reported: the position is only a preference for the next start.
    if (ClickMainOption(id, settingsPath_, settings_, selected_).handled) ShowSelection();
}

}  // namespace nivora
