// The windows the main control window opens: message boxes, the please-wait window, the
// option dialogs, the splash page and the about box.
#include "app/windows/img_import.h"

#include "dialogs/windows/about_box.h"
#include "dialogs/windows/confirm_ok.h"
#include "dialogs/windows/message_boxes.h"
#include "dialogs/windows/nv_error.h"
#include "dialogs/windows/please_wait.h"
#include "dialogs/windows/splash_page.h"
#include "settings/windows/main_option.h"
#include "settings/windows/region_style.h"
#include "settings/windows/viewer_option.h"

namespace nivora {

void CImgImport::ShowErrorBox(const std::string& titleSuffix, const std::string& middle,
                              const std::string& top, const std::string& bottom) {
    // Inside the class the bare name finds this member, which hides the free function, so the
    // namespace qualifier is needed to reach the one that shows the box.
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
    // The assignment fills only the dialog's ValueRangeData base and leaves the rest as
    // constructed. It must come before the modal run, which returns only when the dialog is done.
    static_cast<ValueRangeData&>(dialog) = range;
    dialog.RunModal(this);
}

void CImgImport::OpenPleaseWait() {
    // A second call while the pointer is set does nothing, so one window at most is held here.
    if (pleaseWait_ == nullptr) pleaseWait_ = CPleaseWait::Open();
}

void CImgImport::ClosePleaseWait() {
    // Closing without an open window is harmless. The reset lets the next OpenPleaseWait create a
    // new window and keeps a second close off a destroyed one.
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

// Modeless, without a parent; each clears its open flag when it goes.
void CImgImport::ShowOptionDialog(ui::Dialog* dialog, std::uint8_t& openFlag, bool below) {
    if (!dialog->CreateModeless()) {
        openFlag = 0;
        return;
    }
    // Placed while still unshown, so the dialog does not appear in one spot and then jump to
    // another.
    PlaceBeside(*dialog, below);
    dialog->Show();
}

void CImgImport::OpenViewerOption(std::uint8_t& openFlag) {
    // The same flag goes to both the dialog and the helper, because the helper must clear it when
    // the window cannot be created.
    ShowOptionDialog(new CViewerOption(control_.Settings(), openFlag, control_.SettingsFilePath()),
                     openFlag, false);
}

void CImgImport::OpenRegionStyle() {
    // This dialog is not handed its flag; the helper gets it from Signals() for the case where
    // creation fails.
    ShowOptionDialog(new CRegionStyle(control_.Settings(), control_.SettingsFilePath()),
                     Signals().regionStyleOpen, false);
}

void CImgImport::OpenMainOption() {
    ShowOptionDialog(new CMainOption(control_.Settings(), control_.SettingsFilePath()),
                     Signals().mainOptionOpen, true);
}

}  // namespace nivora
