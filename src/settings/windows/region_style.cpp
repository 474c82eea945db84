/*
 * Runs the line and region style dialog: ClickRegionStyle works out each click on the settings and
 * the selection, and the buttons are then set from that selection.
 */
#include "settings/windows/region_style.h"

#include "dialogs/dialog_titles.h"
#include "platform/services/services.h"
#include "resources/region_style_template.h"
#include "slots/slot_signals.h"

namespace nivora {

CRegionStyle::CRegionStyle(AppSettings& settings, std::string settingsPath)
    : OptionDialog(RegionStyleTemplate(), settings, std::move(settingsPath),
                   Signals().regionStyleOpen, kHideRegionStyle) {}

void CRegionStyle::OnInitDialog() {
    SetTitle(std::string(kProductName) + " - Line and Region Style");
    // Unknown colours are corrected in memory only; the next click saves them.
    selection_ = SelectRegionStyleButtons(settings_);
    ShowSelection();
    UpdateNow();
    StartPolling();
}

void CRegionStyle::ShowSelection() {
    for (int id : RegionStyleButtonIds()) CheckItem(id, IsSelected(selection_, id));
}

void CRegionStyle::OnCommand(int id) {
    const OptionClickResult r = ClickRegionStyle(id, settingsPath_, settings_, selection_);
    if (!r.handled) return;
    if (!r.message.empty()) services::MessageBox(r.message, kProductName);
    // Only raises flags; the viewers act on them later, on their own ticks.
    if (r.relayoutViewers) RequestRelayoutAll();
    // Every handled click gets here, with or without a message, so the checks cannot drift from
    // selection_.
    ShowSelection();
    UpdateNow();
}

}  // namespace nivora
