#include "dialogs/windows/product_texts.h"

#include "dialogs/pictures.h"
#include "dialogs/product_info.h"
#include "platform/ui/dialog.h"
#include "resources/about_template.h"

namespace nivora {

void ShowProductPictureAndLine(ui::Dialog& window) {
    if (window.HasItem(kProductPictureId)) {
        RgbPicture p = ProductPicture();
        window.SetPictureImage(kProductPictureId, ui::Image{p.width, p.height, std::move(p.rgb)});
    }
    window.SetItemFont(1165, true, false);
    window.SetItemText(1165, kProductLine);
}

}  // namespace nivora
