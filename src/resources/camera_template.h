#pragma once
// Templates of the camera chooser and the camera settings window.

#include "platform/ui/dialog_template.h"
#include "resources/camera_ids.h"

namespace nivora {

const ui::DialogTemplate& CameraChooserTemplate();
const ui::DialogTemplate& CameraSettingsTemplate();

}  // namespace nivora
