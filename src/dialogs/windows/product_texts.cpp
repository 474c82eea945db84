/*
 * Fills the shared product items of a dialog that uses the about_ids numbers.
 */
#include "dialogs/windows/product_texts.h"

#include "dialogs/pictures.h"
#include "dialogs/product_info.h"
#include "platform/ui/dialog.h"
#include "resources/about_template.h"

namespace nivora {

void ShowProductPictureAndLine(ui::Dialog& window) {
    // The picture is optional: a dialog without this item still gets its product line.
    if (window.HasItem(about_ids::kPicture)) {
        RgbPicture p = ProductPicture();
        window.SetPictureImage(about_ids::kPicture, ui::Image{p.width, p.height, std::move(p.rgb)});
    }
    window.SetItemFont(about_ids::kProductLine, true, false);
    window.SetItemText(about_ids::kProductLine, kProductLine);
}

}  // namespace nivora
