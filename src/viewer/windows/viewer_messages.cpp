#include "viewer/windows/viewer_messages.h"

#include "dialogs/dialog_titles.h"
#include "platform/services/services.h"

namespace nivora {

// CALL POINT (dialogs): these go to ShowErrorBox, CNV_Error and ShowOneshotMessage once
// their window headers exist; until then the platform's message box carries the same
// title and lines.
void ShowRatioError(const RatioMessage& m, ui::Dialog* /*owner*/) {
    services::MessageBox(m.top + "\n" + m.middle + "\n" + m.bottom, ErrorBoxTitle(m.titleSuffix));
}

void ShowRangeError(const ValueRangeData& range, ui::Dialog* /*owner*/) {
    ValueRangeData data = range;
    BuildValueRangeLines(data);
    services::MessageBox(data.itemLine + "\n" + data.errorLine + "\n" + data.rangeLine,
                         ValueRangeTitle(data.mode));
}

void ShowNotice(const std::string& text) { services::MessageBox(text, kOneshotTitle); }

bool ZoomFitsShown(const ImageRecord& record, const std::string& ratioText, ui::Dialog* owner) {
    RatioMessage error;
    if (ZoomFits(record, ratioText, &error)) return true;
    ShowRatioError(error, owner);
    return false;
}

}  // namespace nivora
