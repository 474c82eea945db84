// The desktop program's entry point.

#include <cstdio>
#include <string>
#include <vector>

#include "app/program_options.h"
#include "app/windows/nivora_app.h"
#include "imagefile/text_helpers.h"
#include "platform/services/services.h"
#include "platform/system/termination_signals.h"
#include "platform/ui/application.h"

namespace {
nivora::CNivoraApp theApp;
}

int main(int argc, char** argv) {
    // Noted from the first moment, run as the exit sequence once the main window watches:
    // a signal during the read-ahead or the splash page must not leave their files.
    nivora::system::InstallTerminationSignals();
    // Taken before the toolkit sees the arguments: it removes the options it knows, and
    // the image path is everything after the program's path, whatever it looks like.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    // Decided before the toolkit starts: these need no display and open no window.
    switch (nivora::ChooseStartupAction(arguments)) {
        case nivora::StartupAction::Help: std::fputs(nivora::HelpText().c_str(), stdout); return 0;
        case nivora::StartupAction::Version:
            std::fputs(nivora::VersionText().c_str(), stdout);
            return 0;
        case nivora::StartupAction::Run: break;
    }
    theApp.SetArguments(argc > 0 ? argv[0] : "nivora", arguments);

    // The toolkit sees the program's name only: an image path such as "-reverse" or
    // "-platform x" would otherwise also change how the toolkit starts.
    int toolkitArgc = argc > 0 ? 1 : 0;
    nivora::ui::Application application(toolkitArgc, argv);
    // Core code copies texts through this sink; the desktop's clipboard stands behind it.
    nivora::SetClipboardSink(
        [](const std::string& text) { nivora::services::SetClipboardText(text); });
    theApp.InitInstance();
    // A signal's exit sequence has run; the process now ends by that signal.
    nivora::system::EndByTakenTerminationSignal();
    return theApp.ExitCode();
}
