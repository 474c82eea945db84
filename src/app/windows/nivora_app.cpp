#include "app/windows/nivora_app.h"

#include <cstdio>

#include "app/command_line.h"
#include "app/startup_messages.h"
#include "app/windows/img_import.h"
#include "app/work_folder.h"
#include "platform/services/services.h"
#include "platform/system/replacing_file.h"
#include "platform/system/system.h"
#include "platform/system/termination_signals.h"
#include "platform/ui/application.h"
#include "platform/ui/termination_watch.h"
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
    // A signal before anything was made: nothing is to be looked after, nothing starts.
    if (system::TakeTerminationSignal() != 0) {
        EndDialog(ui::kIdOk);
        return;
    }
    // One folder for the lock, the settings and the work files (the settings file's folder).
    const std::string folder = WorkFolderPath();
    int lockError = system::MakePrivateFolder(folder);
    system::LockResult lock = system::LockResult::Error;
    if (lockError == 0) lock = system::AcquireSingleInstanceLockIn(folder, &lockError);
    if (lock != system::LockResult::Acquired) {
        // These notices end the program, which has made nothing yet: a signal may end it at
        // once again, as one noted meanwhile does.
        system::RemoveTerminationSignals();
        if (system::TakeTerminationSignal() != 0) {
            EndDialog(ui::kIdOk);
            return;
        }
    }
    switch (lock) {
        case system::LockResult::Error:
            // The box says what the described program says; the stream says what to mend.
            std::fprintf(stderr, "Cannot lock %s: %s\n",
                         folder.empty() ? "(no folder: neither XDG_CONFIG_HOME nor HOME is set)"
                                        : system::LockFilePath(folder).c_str(),
                         system::ErrorText(lockError).c_str());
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
        // Nothing is made yet either: a signal only ends the box, and then nothing starts.
        const ui::TerminationWatch watch([](int) { ui::Application::Quit(); });
        services::MessageBox(kPathTooLongMessage, kAppName);
    }
    if (system::TerminationSignalTaken() != 0) {
        EndDialog(ui::kIdOk);
        return;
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
