#pragma once
#include "platform/ui/dialog_template.h"

namespace nivora {

// The Import Raw dialog (raw_frame_ids.h).
const ui::DialogTemplate& RawFrameTemplate();

}  // namespace nivora
