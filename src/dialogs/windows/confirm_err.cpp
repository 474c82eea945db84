#include "dialogs/windows/confirm_err.h"

#include "dialogs/dialog_titles.h"
#include "dialogs/pictures.h"
#include "resources/confirm_err_template.h"

namespace nivora {

inline constexpr int kWarningPictureId = 1022;

CConfirmErr::CConfirmErr(std::string_view suffix, std::string_view middle, std::string_view top,
                         std::string_view bottom)
    : ThreeLineDialog(ConfirmErrTemplate(), MessageBoxKind::Error, {1051, 1053, 1052}, suffix,
                      middle, top, bottom) {}

std::string CConfirmErr::Title() const { return ErrorBoxTitle(titleSuffix); }

void CConfirmErr::OnInitDialog() {
    // Without its picture control the box still shows its message.
    if (HasItem(kWarningPictureId)) {
        RgbPicture p = WarningPicture();
        SetPictureImage(kWarningPictureId, ui::Image{p.width, p.height, std::move(p.rgb)});
    }
    ThreeLineDialog::OnInitDialog();
}

}  // namespace nivora
