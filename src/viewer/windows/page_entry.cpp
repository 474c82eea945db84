/*
 * Asks for a page number: the OK command and Enter both go through Apply, which closes the dialog
 * only when TypedPage accepts the text, while Escape ends it with no page chosen.
 */
#include "viewer/windows/page_entry.h"

#include "resources/page_entry_template.h"
#include "viewer/page_stepping.h"

namespace nivora {

CPageEntry::CPageEntry(std::size_t current, std::size_t count, ui::Point openPoint)
    : ui::Dialog(PageEntryTemplate()), current_(current), count_(count), openPoint_(openPoint) {}

void CPageEntry::OnInitDialog() {
    // The frame index counts from 0 but the text from 1: index 4 of 10 frames reads "5" and "of
    // 10".
    SetItemText(page_entry_ids::kEdit, std::to_string(current_ + 1));
    SetItemText(page_entry_ids::kCount, "of " + std::to_string(count_));
    SetWindowPos({openPoint_.x - 40, openPoint_.y - 45});
}

void CPageEntry::OnCommand(int id) {
    if (id == page_entry_ids::kOk) Apply(GetItemText(page_entry_ids::kEdit));
}

bool CPageEntry::OnKeyFilter(const ui::KeyEvent& key) {
    if (key.key == ui::key::kEnter) {
        Apply(GetItemText(page_entry_ids::kEdit));
        return true;
    }
    if (key.key == ui::key::kEscape) {
        EndDialog(ui::kIdCancel);
        return true;
    }
    return false;
}

void CPageEntry::Apply(const std::string& text) {
    const std::optional<std::size_t> page = TypedPage(text, count_);
    if (!page) {
        // Not a page of the file: the number shown stays for another try.
        SetItemText(page_entry_ids::kEdit, std::to_string(current_ + 1));
        return;
    }
    // Stored before the dialog ends, so Chosen() has the page once RunModal returns; after Escape
    // it stays empty.
    chosen_ = page;
    EndDialog(ui::kIdOk);
}

}  // namespace nivora
