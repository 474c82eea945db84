/*
 * Supplies the error box's template, title and picture; the shared base class takes the rest.
 */
#include "dialogs/windows/confirm_err.h"

#include "dialogs/dialog_titles.h"
#include "dialogs/pictures.h"
#include "resources/confirm_err_template.h"

namespace nivora {

// The texts arrive as middle, top, bottom, but the ids are listed top, middle, bottom.
CConfirmErr::CConfirmErr(std::string_view suffix, std::string_view middle, std::string_view top,
                         std::string_view bottom)
    : ThreeLineDialog(ConfirmErrTemplate(), MessageBoxKind::Error,
                      {confirm_err_ids::kTop, confirm_err_ids::kMiddle, confirm_err_ids::kBottom},
                      suffix, middle, top, bottom) {}

std::string CConfirmErr::Title() const { return ErrorBoxTitle(titleSuffix); }

void CConfirmErr::OnInitDialog() {
    // Without its picture control the box still shows its message.
    if (HasItem(confirm_err_ids::kPicture)) {
        RgbPicture p = WarningPicture();
        // The pixels are moved, not copied; p is not used again.
        SetPictureImage(confirm_err_ids::kPicture, ui::Image{p.width, p.height, std::move(p.rgb)});
    }
    // Names the picture before the base class's own set-up runs.
    SetLinePicture(confirm_err_ids::kPicture);
    ThreeLineDialog::OnInitDialog();
}

}  // namespace nivora
