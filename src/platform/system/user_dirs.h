#pragma once
// Reading the XDG user folders file ("user-dirs.dirs"), kept apart so it can be tested.
#include <optional>
#include <string>
#include <string_view>

namespace nivora::system {

// The folder a line `KEY="$HOME/Documents"` (or `KEY="/abs/path"`) of the file's text
// gives for `key`, with "$HOME" replaced by `home` and no trailing "/". nullopt when the
// key is absent or its value is neither absolute nor under $HOME.
std::optional<std::string> UserDirFromText(std::string_view text, std::string_view key,
                                           const std::string& home);

// $XDG_CONFIG_HOME when absolute, else $HOME/.config; empty when neither is known.
std::string ConfigHome();
std::string HomeFolder();

}  // namespace nivora::system
