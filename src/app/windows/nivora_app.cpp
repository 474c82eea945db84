#include "app/windows/nivora_app.h"

#include <cstdio>

#include "app/command_line.h"
#include "app/instance_handover.h"
#include "app/startup_messages.h"
#include "app/windows/img_import.h"
#include "platform/services/services.h"
#include "platform/system/replacing_file.h"
#include "platform/system/system.h"
#include "platform/system/termination_signals.h"
#include "platform/ui/application.h"
#include "platform/ui/termination_watch.h"
#include "resources/about_template.h"
#include "resources/nivora_dlg_template.h"
#include "workfolder/work_folder.h"

namespace nivora {
namespace {

inline constexpr int kHostRefused = 3;  // apart from OK and Cancel: a lock error, or already open

// A refused start is also said on the error stream, so whoever started the program from a
// terminal or a script learns why it ended.
void Notify(std::string_view text) {
    // A string_view need not end in a null character, so the length is passed as the precision.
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
            EndDialog(kHostRefused);
            return;
        case system::LockResult::AlreadyHeld: {
            const StartupFiles files =
                TakeStartupFiles(rawCommandLine, arguments, system::FileExists);
            if (HandOverFiles(folder, files.paths)) {
                // Whoever started this one reads why a path was left out; the box is the
                // running instance's business.
                if (files.tooLong) std::fprintf(stderr, "%s\n", kPathTooLongMessage.data());
                EndDialog(ui::kIdOk);
                return;
            }
            Notify(kAlreadyOpenMessage);
            EndDialog(kHostRefused);
            return;
        }
        case system::LockResult::Acquired: break;
    }
    const StartupFiles files = TakeStartupFiles(rawCommandLine, arguments, system::FileExists);
    if (files.tooLong) {
        // Nothing is made yet either: a signal only ends the box, and then nothing starts.
        const ui::TerminationWatch watch([](int) { ui::Application::Quit(); });
        services::MessageBox(kPathTooLongMessage, kAppName);
    }
    if (system::TerminationSignalTaken() != 0) {
        EndDialog(ui::kIdOk);
        return;
    }
    commandLinePath =
        files.paths.empty() ? TakeCommandLinePath(rawCommandLine).path : files.paths.front();
    // Without it a second start is refused as before.
    HandoverReceiver handover;
    handover.Start(folder);

    CImgImport mainWindow;
    mainWindow.commandLinePath = commandLinePath;
    if (files.paths.size() > 1)
        mainWindow.furtherCommandLinePaths.assign(files.paths.begin() + 1, files.paths.end());
    mainWindow.handover = &handover;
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
    arguments_ = arguments;
}

bool CNivoraApp::InitInstance() {
    CNivoraDlg host;
    host.rawCommandLine = rawCommandLine_;
    host.arguments = arguments_;
    host.commandLineCamera = camera_;
    exitCode_ = host.RunModal() == kHostRefused ? 1 : 0;
    return false;
}

}  // namespace nivora
