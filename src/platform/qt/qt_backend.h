#pragma once
// Private: the production backend (the toolkit's timers, loops and desktop services).
#include "platform/ui/backend.h"

namespace nivora::ui {

Backend& ToolkitBackend();

}  // namespace nivora::ui
