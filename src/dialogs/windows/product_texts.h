#pragma once
// The product picture and product line that the splash page and the about box share.

namespace nivora {
namespace ui {
class Dialog;
}

// Shows the product picture and makes the product line (1165) bold.
void ShowProductPictureAndLine(ui::Dialog& window);

}  // namespace nivora
