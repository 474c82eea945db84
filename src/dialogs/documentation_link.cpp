/*
 * Finds the installed README and turns its path into a link. DocumentationUrl asks for the
 * program's folder, tries the candidates in order and encodes the first one that is a regular
 * file. File system errors go into error codes, so a failed lookup gives an empty result instead
 * of an exception.
 */
#include "dialogs/documentation_link.h"

#include <filesystem>
#include <system_error>

namespace nivora {

std::vector<std::string> DocumentationCandidates(std::string_view programFolder) {
    std::string folder(programFolder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The root is emptied so that the joined path starts with one slash: "/README.md", not
    // "//README.md".
    if (folder == "/") folder.clear();
    return {folder + "/README.md", folder + "/../share/doc/nivora/README.md"};
}

std::string FileUrlOf(std::string_view absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (char ch : absolutePath) {
        // Unsigned, because a negative char would shift to a negative index into kHex; a blank
        // (0x20) becomes "%20".
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                          c == '/';
        if (keep) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0x0F];
        }
    }
    return url;
}

std::string ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

std::optional<std::string> DocumentationUrl() {
    const std::string folder = ProgramFolder();
    if (folder.empty()) return std::nullopt;
    for (const std::string& candidate : DocumentationCandidates(folder)) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
        // Resolves the "/../" of the second candidate and symbolic links, so the URL holds the
        // real path.
        const std::filesystem::path full = std::filesystem::weakly_canonical(candidate, ec);
        if (ec) continue;
        return FileUrlOf(full.string());
    }
    return std::nullopt;
}

}  // namespace nivora
