#pragma once
// The program's message dialogs as the viewer windows use them: the zoom and display-size
// errors, the value-range dialog and the self-closing notice.

#include <string>

#include "dialogs/value_range.h"
#include "viewstate/ratio_text.h"

namespace nivora {
namespace ui {
class Dialog;
}

void ShowRatioError(const RatioMessage& message, ui::Dialog* owner);
// The range error dialog for a refused display size.
void ShowRangeError(const ValueRangeData& range, ui::Dialog* owner);
void ShowNotice(const std::string& text, ui::Dialog* owner);

// ZoomFits with its message shown on failure.
bool ZoomFitsShown(const ImageRecord& record, const std::string& ratioText, ui::Dialog* owner);

}  // namespace nivora
