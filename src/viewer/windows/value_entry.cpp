/*
 * Lets the user edit the display ratio as a percentage and stores the result in the image record
 * it was given by reference. OK and Enter both lead to Apply, which checks the text, converts it,
 * tests the fit and then writes the ratio and closes. The text set on opening is kept in
 * lastAccepted_ and put back after a refusal or Escape, so a refused entry leaves the record as it
 * was.
 */
#include "viewer/windows/value_entry.h"

#include "resources/value_entry_template.h"
#include "viewer/windows/viewer_messages.h"
#include "viewstate/ratio_text.h"

namespace nivora {

CValueEntry::CValueEntry(ImageRecord& record, ui::Point openPoint)
    : ui::Dialog(ValueEntryTemplate()), record_(record), openPoint_(openPoint) {}

void CValueEntry::OnInitDialog() {
    lastAccepted_ = FormatRatioPercent(record_.displayRatio, true, 0);
    SetItemText(value_entry_ids::kEdit, lastAccepted_);
    SetWindowPos({openPoint_.x - 40, openPoint_.y - 45});
}

void CValueEntry::OnCommand(int id) {
    if (id != value_entry_ids::kOk) return;
    const std::string text = GetItemText(value_entry_ids::kEdit);
    // Untouched text closes the dialog with no check and no write; Enter has no such shortcut and
    // sends the same text through Apply.
    if (text == lastAccepted_) {
        EndDialog(ui::kIdOk);
        return;
    }
    Apply(text);
}

bool CValueEntry::OnKeyFilter(const ui::KeyEvent& key) {
    if (key.key == ui::key::kEnter) {
        Apply(GetItemText(value_entry_ids::kEdit));
        return true;
    }
    if (key.key == ui::key::kEscape) {
        SetItemText(value_entry_ids::kEdit, lastAccepted_);
        return true;
    }
    return false;
}

void CValueEntry::Apply(const std::string& text) {
    const DisplaySizeCheck check = ValidateDisplaySizeText(text);
    if (!check.accepted()) {
        if (check.verdict == DisplaySizeVerdict::kRangeRefused) ShowRangeError(check.range, this);
        else ShowRatioError(check.message, this);
        SetItemText(value_entry_ids::kEdit, lastAccepted_);
        return;
    }
    const std::string ratio = PercentToRatioText(text);
    if (!ZoomFitsShown(record_, ratio, this)) {
        SetItemText(value_entry_ids::kEdit, lastAccepted_);
        return;
    }
    record_.displayRatio = ratio;
    EndDialog(ui::kIdOk);
}

}  // namespace nivora
