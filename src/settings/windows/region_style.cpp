#include "settings/windows/region_style.h"

#include "app/slot_signals.h"
#include "dialogs/dialog_titles.h"
#include "platform/services/services.h"
#include "resources/region_style_template.h"

namespace nivora {

namespace {
constexpr int kPollTimer = 1;
}

CRegionStyle::CRegionStyle(AppSettings& settings, std::string settingsPath)
    : ui::Dialog(RegionStyleTemplate()), settings_(settings), settingsPath_(std::move(settingsPath)) {}

void CRegionStyle::OnInitDialog() {
    SetTitle(std::string(kProductName) + " - Line and Region Style");
    // Unknown colours are corrected in memory only; the next click saves them.
    selection_ = SelectRegionStyleButtons(settings_);
    ShowSelection();
    UpdateNow();
    SetTimer(kPollTimer, 100);
}

void CRegionStyle::ShowSelection() {
    for (int id : RegionStyleButtonIds()) CheckItem(id, IsSelected(selection_, id));
}

void CRegionStyle::OnCommand(int id) {
    const OptionClickResult r = ClickRegionStyle(id, settingsPath_, settings_, selection_);
    if (!r.handled) return;
    if (!r.message.empty()) services::MessageBox(r.message, kProductName);
    if (r.relayoutViewers) RequestRelayoutAll();
    ShowSelection();
    UpdateNow();
}

void CRegionStyle::OnTimer(int id) {
    if (id != kPollTimer) return;
    if (const auto hide = hide_.Poll(Signals().hideRequests[kHideRegionStyle])) {
        if (*hide) Hide();
        else Show();
    }
}

void CRegionStyle::OnClose() {
    Signals().regionStyleOpen = 0;
    DestroyWindow();
}

void CRegionStyle::OnDestroy() { Signals().regionStyleOpen = 0; }

}  // namespace nivora
