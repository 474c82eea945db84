#pragma once
// The two informational options of the desktop program. They are looked at before the raw
// command line is built, so "--help" and "--version" never reach the import; a file that
// really has one of these names is still opened as "./--help".

#include <string>
#include <string_view>
#include <vector>

namespace nivora {

enum class StartupAction {
    Run,      // start the program; the arguments are the image path
    Help,     // print the usage text and exit
    Version,  // print the version line and exit
};

// Only a first argument that is exactly one of the options counts, so any path (and any
// blank-joined text the path rule builds) is left to the path rule.
StartupAction ChooseStartupAction(const std::vector<std::string>& arguments);

// "nivora " and the program's version, ending in a newline.
std::string VersionText();

// What --help prints, ending in a newline.
std::string HelpText();

}  // namespace nivora
