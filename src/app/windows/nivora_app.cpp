#include "app/windows/nivora_app.h"

#include <cstdio>

#include "app/command_line.h"
#include "app/startup_messages.h"
#include "app/windows/img_import.h"
#include "platform/services/services.h"
#include "platform/system/system.h"
#include "resources/about_template.h"
#include "resources/nivora_dlg_template.h"

namespace nivora {
namespace {

inline constexpr int kHostLockError = 3;  // apart from OK and Cancel

// A refused start is also said on the error stream, so whoever started the program from a
// terminal or a script learns why it ended.
void Notify(std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    services::MessageBox(text, kAppName);
}

}  // namespace

CNivoraDlg::CNivoraDlg() : ui::Dialog(NivoraDlgTemplate()) {}

void CNivoraDlg::OnInitDialog() {
    switch (system::AcquireSingleInstanceLock()) {
        case system::LockResult::Error:
            Notify(kLockErrorMessage);
            EndDialog(kHostLockError);
            return;
        case system::LockResult::AlreadyHeld:
            Notify(kAlreadyOpenMessage);
            EndDialog(ui::kIdOk);
            return;
        case system::LockResult::Acquired: break;
    }
    const CommandLinePath taken = TakeCommandLinePath(rawCommandLine);
    if (taken.result == CommandLinePathResult::TooLong) {
        services::MessageBox(kPathTooLongMessage, kAppName);
    }
    commandLinePath = taken.path;

    CImgImport mainWindow;
    mainWindow.commandLinePath = commandLinePath;
    mainWindow.commandLineCamera = commandLineCamera;
    mainWindow.RunModal();
    EndDialog(ui::kIdOk);
}

CAboutDlg::CAboutDlg() : ui::Dialog(AboutTemplate()) {}

void CNivoraApp::SetArguments(const char* programPath, const std::vector<std::string>& arguments) {
    // "--camera [ID]" as the whole command line opens a camera instead of a path; any other
    // line is the path rule's, so a file of that name is still opened as "./--camera".
    if (!arguments.empty() && arguments.size() <= 2 && arguments[0] == "--camera") {
        camera_ = arguments.size() == 2 ? arguments[1] : std::string();
        rawCommandLine_ = BuildRawCommandLine(programPath != nullptr ? programPath : "", {});
        return;
    }
    rawCommandLine_ = BuildRawCommandLine(programPath != nullptr ? programPath : "", arguments);
}

bool CNivoraApp::InitInstance() {
    CNivoraDlg host;
    host.rawCommandLine = rawCommandLine_;
    host.commandLineCamera = camera_;
    exitCode_ = host.RunModal() == kHostLockError ? 1 : 0;
    return false;
}

}  // namespace nivora
