/*
 * Fills the dialog from remembered fields and checks what is typed against the size of the file.
 * ShowCheck is the shared path: it reads the controls, writes the verdict line and returns the
 * result. Leaving a field or picking a format only refreshes that line, while OK and Enter go
 * through Accept, which closes the dialog only when the check yields a spec. The controls hold the
 * current text; fields_ serves only to fill them at the start.
 */
#include "app/windows/raw_frame_dialog.h"

#include "pixelformat/pixel_format.h"
#include "resources/raw_frame_ids.h"
#include "resources/raw_frame_template.h"

namespace nivora {

using namespace raw_frame_ids;
namespace {

constexpr ui::Rgb kWrongText{192, 0, 0};

// Maps the field a check complains about to its control, for the focus. Width is also the answer
// for a value not listed.
int ControlOf(RawField field) {
    switch (field) {
        case RawField::Height: return kHeight;
        case RawField::Header: return kHeader;
        case RawField::Format: return kFormat;
        default: return kWidth;
    }
}

}  // namespace

CRawFrameDialog::CRawFrameDialog(std::string fileName, std::uint64_t fileSize,
                                 RawFrameFields fields)
    : ui::Dialog(RawFrameTemplate()),
      fileName_(std::move(fileName)),
      fileSize_(fileSize),
      fields_(std::move(fields)) {}

void CRawFrameDialog::OnInitDialog() {
    SetItemText(kFileName, fileName_);
    SetItemText(kFileSize, RawFileSizeText(fileSize_));
    SetItemText(kWidth, fields_.width);
    SetItemText(kHeight, fields_.height);
    SetItemText(kHeader, fields_.header);
    int index = 0;
    // Stays -1 when the remembered name is in no list entry; that name is then shown as text and
    // not swapped for another format.
    int chosenIndex = -1;
    for (const pixelformat::FormatInfo& info : pixelformat::AllFormats()) {
        ComboAddString(kFormat, info.name);
        if (info.name == fields_.format) chosenIndex = index;
        ++index;
    }
    if (chosenIndex >= 0) ComboSetCurSel(kFormat, chosenIndex);
    else SetItemText(kFormat, fields_.format);
    SetFocusItem(kWidth);
    // A first use has nothing typed yet: nothing to call wrong.
    if (!fields_.width.empty()) ShowCheck();
}

RawFrameFields CRawFrameDialog::ReadFields() const {
    return {GetItemText(kWidth), GetItemText(kHeight), GetItemText(kHeader), GetItemText(kFormat)};
}

// Works on the controls' text at the moment of the call, so the result never lags behind what is
// shown.
RawFrameCheck CRawFrameDialog::ShowCheck() {
    RawFrameCheck check = CheckRawFrameFields(ReadFields(), fileSize_);
    SetItemText(kCheck, check.message);
    // No colour of its own when the fields are good, which also takes away the red of an earlier
    // check.
    SetItemTextColor(kCheck, check.spec ? std::nullopt : std::optional<ui::Rgb>(kWrongText));
    return check;
}

void CRawFrameDialog::Accept() {
    RawFrameCheck check = ShowCheck();
    if (!check.spec) {
        SetFocusItem(ControlOf(check.field));
        return;
    }
    // Set before the dialog ends, because the caller reads it once RunModal returns OK.
    chosen = check.spec;
    EndDialog(ui::kIdOk);
}

void CRawFrameDialog::OnCommand(int id) {
    if (id == kOk) Accept();
    else if (id == kCancel) EndDialog(ui::kIdCancel);
}

void CRawFrameDialog::OnSelChange(int id) {
    if (id == kFormat) ShowCheck();
}

// Leaving a field is when its text is done; checking each keystroke would call a half-typed
// width wrong.
void CRawFrameDialog::OnFocus(int /*id*/, bool gained) {
    if (!gained) ShowCheck();
}

bool CRawFrameDialog::OnKeyFilter(const ui::KeyEvent& key) {
    if (key.key == ui::key::kEnter) {
        Accept();
        return true;
    }
    if (key.key == ui::key::kEscape) {
        EndDialog(ui::kIdCancel);
        return true;
    }
    return false;
}

}  // namespace nivora
