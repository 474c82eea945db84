/*
 * Keeps an unowned pointer to the installed backend; while it is null, callers get the toolkit's.
 */
#include "platform/ui/backend.h"

#include "platform/qt/qt_backend.h"

namespace nivora::ui {

namespace {
Backend* g_backend = nullptr;
}

void SetBackend(Backend* backend) { g_backend = backend; }

Backend& CurrentBackend() { return g_backend != nullptr ? *g_backend : ToolkitBackend(); }

}  // namespace nivora::ui
