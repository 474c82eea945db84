#pragma once
// Template 147: the about box.

#include "resources/dialog_template.h"

namespace nivora {

const ui::DialogTemplate& AboutTemplate();

}  // namespace nivora

namespace nivora {
// The product picture has no number of its own in the template; it carries the number of
// the bitmap it shows so the window can address it. The splash page uses the same.
inline constexpr int kProductPictureId = 162;
}  // namespace nivora
