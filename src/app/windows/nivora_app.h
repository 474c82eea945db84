#pragma once
// Start-up: the application object and the hidden host dialog. The host takes the
// single-instance lock, takes the image path from the command line and runs the main
// control window for the life of the program. The host itself is never shown.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace nivora {

class CNivoraDlg : public ui::Dialog {
  public:
    CNivoraDlg();

    std::string rawCommandLine;
    std::vector<std::string> arguments;  // as main received them, for several files
    std::string commandLinePath;  // taken from rawCommandLine at open
    std::optional<std::string> commandLineCamera;  // "--camera [ID]"

  protected:
    void OnInitDialog() override;
};

// The host's own about box: the about template as it is, without any set-up. Only the
// host's system menu would open it, and the host is never shown.
class CAboutDlg : public ui::Dialog {
  public:
    CAboutDlg();
};

class CNivoraApp {
  public:
    // The program path and its arguments, as main received them.
    void SetArguments(const char* programPath, const std::vector<std::string>& arguments);
    const std::string& RawCommandLine() const { return rawCommandLine_; }

    // Runs the host to its end. Always false: the application has no loop of its own.
    bool InitInstance();

    // The exit status of the process: 1 when the single-instance lock could not be taken or
    // another instance holds it and no files were handed to it.
    int ExitCode() const { return exitCode_; }

  private:
    std::string rawCommandLine_;
    std::vector<std::string> arguments_;
    std::optional<std::string> camera_;
    int exitCode_ = 0;
};

}  // namespace nivora
