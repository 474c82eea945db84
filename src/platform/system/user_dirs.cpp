/*
 * Reads folders from the text of a user folders file and finds the home and configuration folders
 * of the current user. The parser gets both its text and the home folder as arguments, so it
 * touches neither disk nor environment. ConfigHome builds on HomeFolder, and relative values are
 * refused throughout.
 */
#include "platform/system/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace nivora::system {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string WithoutTrailingSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

std::optional<std::string> UserDirFromText(std::string_view text, std::string_view key,
                                           const std::string& home) {
    std::optional<std::string> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // Without a further newline, substr took the whole rest, and emptying the text ends the
        // loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || Trim(line.substr(0, eq)) != key) continue;
        std::string_view value = Trim(line.substr(eq + 1));
        // The length test keeps a single quote from counting as both the opening and the closing
        // one.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        std::string path;
        if (value == "$HOME" || value.starts_with("$HOME/")) {
            if (home.empty()) continue;
            // Dropping the five characters of "$HOME" keeps the slash: home "/home/a" and
            // "$HOME/Docs" give "/home/a/Docs".
            path = home + std::string(value.substr(5));
        } else if (value.starts_with("/")) {
            path = std::string(value);
        } else {
            continue;
        }
        found = WithoutTrailingSlash(std::move(path));  // the last line of a key wins
    }
    return found;
}

std::string HomeFolder() {
    if (const char* h = std::getenv("HOME"); h != nullptr && h[0] == '/')
        return WithoutTrailingSlash(h);
    // The account database is asked only when HOME is unset or not absolute.
    if (const passwd* pw = getpwuid(getuid());
        pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/')
        return WithoutTrailingSlash(pw->pw_dir);
    return {};
}

std::string ConfigHome() {
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c != nullptr && c[0] == '/')
        return WithoutTrailingSlash(c);
    const std::string home = HomeFolder();
    return home.empty() ? std::string{} : home + "/.config";
}

}  // namespace nivora::system
