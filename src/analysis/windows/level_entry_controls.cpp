/*
 * Connects the entry checks to the dialog's controls; texts are passed by reference, so the
 * owner's strings change in place.
 */
#include "analysis/windows/level_entry_controls.h"

#include "dialogs/windows/nv_error.h"
#include "platform/ui/dialog.h"

namespace nivora {

void ShowLevelCursorSwitch(ui::Dialog& dialog, int onOffId, int editId, bool on) {
    dialog.SetItemText(onOffId, on ? "OFF" : "ON");
    dialog.EnableItem(editId, on);
}

EntryCheck CheckEntryWithNotice(ui::Dialog& owner, const char* itemName, const std::string& text,
                                const std::string& savedText, std::int32_t minimum,
                                std::int32_t maximum) {
    EntryCheck c = CheckEntry(itemName, text, savedText, minimum, maximum);
    if (c.showDialog) {
        CNV_Error dialog;
        // Only the base part is assigned: it hands the refused range to the dialog before it runs.
        static_cast<ValueRangeData&>(dialog) = c.range;
        dialog.RunModal(&owner);
    }
    return c;
}

void FollowEntryFocus(ui::Dialog& dialog, int editId, bool gained, std::string& text,
                      std::string& saved, const std::function<bool()>& check) {
    saved = text;
    if (gained) return;
    // With "128" stored and "40" typed, saved holds "128" and text "40" during the check;
    // afterwards both are "40", or both "128" when refused.
    text = dialog.GetItemText(editId);
    if (!check()) text = saved;
    else saved = text;
    dialog.SetItemText(editId, text);
}

}  // namespace nivora
