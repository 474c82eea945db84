/*
 * Cuts a string before its last separator, searching back from the end.
 */
#include "analysis/path_helpers.h"

namespace nivora {

static std::string BeforeLast(const std::string& s, char c) {
    // Testing before decrementing stops i at 1, so ".name" has no base name and an empty string
    // skips the loop.
    for (std::size_t i = s.size(); i-- > 1;)
        if (s[i] == c) return s.substr(0, i);
    return {};
}

std::string FolderOf(const std::string& path) { return BeforeLast(path, '/'); }
std::string BaseNameOf(const std::string& name) { return BeforeLast(name, '.'); }

}  // namespace nivora
