#pragma once
// Folder and base name of the paths the exports propose and remember.

#include <string>

namespace nivora {

// The part before the last "/" found from the end down to the second character; empty when
// there is none (a "/" that is the first character does not count).
std::string FolderOf(const std::string& path);

// The name without its last extension: the part before the last "." found from the end down
// to the second character; empty when there is none.
std::string BaseNameOf(const std::string& name);

}  // namespace nivora
