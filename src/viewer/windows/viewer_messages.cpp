/*
 * Passes the viewer's refusals and notices on to the program's message dialogs, with the owner
 * window handed through each time.
 */
#include "viewer/windows/viewer_messages.h"

#include "dialogs/windows/message_boxes.h"
#include "dialogs/windows/nv_error.h"

namespace nivora {

void ShowRatioError(const RatioMessage& m, ui::Dialog* owner) {
    ShowErrorBox(m.titleSuffix, m.middle, m.top, m.bottom, owner);
}

void ShowRangeError(const ValueRangeData& range, ui::Dialog* owner) {
    CNV_Error dialog;
    // The dialog's range part is filled by assigning to its base, which must happen before
    // RunModal shows it.
    static_cast<ValueRangeData&>(dialog) = range;
    dialog.RunModal(owner);
}

void ShowNotice(const std::string& text, ui::Dialog* owner) { ShowOneshotMessage(text, owner); }

bool ZoomFitsShown(const ImageRecord& record, const std::string& ratioText, ui::Dialog* owner) {
    RatioMessage error;
    if (ZoomFits(record, ratioText, &error)) return true;
    ShowRatioError(error, owner);
    return false;
}

}  // namespace nivora
