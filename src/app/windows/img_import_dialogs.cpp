// The windows the main control window opens: message boxes, the please-wait window, the
// option dialogs, the splash page and the about box.
#include "app/windows/img_import.h"

#include "dialogs/windows/about_box.h"
#include "dialogs/windows/confirm_ok.h"
#include "dialogs/windows/message_boxes.h"
#include "dialogs/windows/nv_error.h"
#include "dialogs/windows/please_wait.h"
#include "dialogs/windows/splash_page.h"

namespace nivora {

void CImgImport::ShowErrorBox(const std::string& titleSuffix, const std::string& middle,
                              const std::string& top, const std::string& bottom) {
    nivora::ShowErrorBox(titleSuffix, middle, top, bottom, this);
}

bool CImgImport::AskOkCancel(const std::string& titleSuffix, const std::string& middle) {
    return nivora::AskOkCancel(titleSuffix, middle, "", "", this);
}

void CImgImport::ShowInformation(const std::string& titleSuffix, const std::string& middle) {
    CConfirmOK box(titleSuffix, middle, "", "");
    box.RunModal(this);
}

void CImgImport::ShowRangeError(const ValueRangeData& range) {
    CNV_Error dialog;
    static_cast<ValueRangeData&>(dialog) = range;
    dialog.RunModal(this);
}

void CImgImport::OpenPleaseWait() {
    if (pleaseWait_ == nullptr) pleaseWait_ = CPleaseWait::Open();
}

void CImgImport::ClosePleaseWait() {
    if (pleaseWait_ != nullptr) pleaseWait_->DestroyWindow();
    pleaseWait_ = nullptr;
}

void CImgImport::ShowSplash() {
    CSplashPage splash;
    splash.RunModal(this);
}

void CImgImport::ShowAbout() {
    CAboutBox about;
    about.RunModal(this);
}

// PENDING (settings): the three option dialogs are created here once their headers exist.
void CImgImport::OpenViewerOption(std::uint8_t& openFlag) { openFlag = 0; }
void CImgImport::OpenRegionStyle() { Signals().regionStyleOpen = 0; }
void CImgImport::OpenMainOption() { Signals().mainOptionOpen = 0; }

}  // namespace nivora
