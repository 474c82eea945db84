#pragma once
// The about box links to the README.md that is installed with the program.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nivora {

// Where the README may be, best first, for the folder that holds the program file: next to
// the program (the build puts a copy there), then the usual installed documentation folder.
std::vector<std::string> DocumentationCandidates(std::string_view programFolder);

// "file://" and the absolute path with every byte outside the unreserved set and "/"
// percent-encoded, so blanks, "#" or "?" in a folder name cannot change the address.
std::string FileUrlOf(std::string_view absolutePath);

// The folder of the running program file; empty when it cannot be told.
std::string ProgramFolder();

// The file URL of the first documentation candidate that exists; nullopt when none does.
std::optional<std::string> DocumentationUrl();

}  // namespace nivora
