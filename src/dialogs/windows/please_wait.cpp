#include "dialogs/windows/please_wait.h"

#include "dialogs/windows/window_placement.h"
#include "resources/please_wait_template.h"

namespace nivora {

CPleaseWait::CPleaseWait() : ui::Dialog(PleaseWaitTemplate()) {}

CPleaseWait* CPleaseWait::Open() {
    auto* w = new CPleaseWait();
    if (!w->CreateModeless()) {
        delete w;  // never created, so it cannot delete itself
        return nullptr;
    }
    w->Show();
    // The conversion that follows keeps the loop busy: paint now or the window stays blank.
    w->UpdateNow();
    return w;
}

void CPleaseWait::OnInitDialog() { CenterOnScreen(*this); }

}  // namespace nivora
