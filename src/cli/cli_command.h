#pragma once
// One nivora-cli command: its name, its usage line and the function that runs it with the
// arguments after the command name. Exit codes: 0 done, 1 the file was refused or a write
// failed, 2 wrong usage.

#include <cstring>
#include <string>
#include <vector>

namespace nivora::cli {

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;  // the arguments, as shown after "nivora-cli NAME "
    int (*run)(const Args& args);
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

// Prints the usage of every command to stderr and returns kExitUsage.
int UsageError();

// "nivora-cli: cannot write PATH: REASON" and a line end; the reason is the system's text for
// the errno, left out when there is none.
inline std::string CannotWriteText(const std::string& path, int error) {
    std::string text = "nivora-cli: cannot write " + path;
    if (error != 0) text += std::string(": ") + std::strerror(error);
    return text + "\n";
}

}  // namespace nivora::cli
