/*
 * Turns the start arguments into image paths by joining them into one raw line, cutting the
 * program's quoted path off its front and trying the remainder as a single path. The separate
 * arguments are used only when that fails.
 */
#include "app/command_line.h"

#include "imagefile/text_helpers.h"

namespace nivora {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Drops the last code point, not just its last byte, so a path ending in a non-ASCII
// letter never keeps half a character.
void DropLastCodePoint(std::string& text) {
    while (!text.empty() && IsContinuationByte(text.back())) text.pop_back();
    // The lead byte goes last: for the UTF-8 pair C3 A9 the loop removes A9, and this line removes
    // C3.
    if (!text.empty()) text.pop_back();
}

}  // namespace

std::string BuildRawCommandLine(std::string_view programPath,
                                const std::vector<std::string>& arguments) {
    std::string raw = "\"";
    for (char c : programPath) {
        if (c != '"') raw += c;
    }
    raw += '"';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        raw += ' ';
        raw += arguments[i];
    }
    return raw;
}

CommandLinePath TakeCommandLinePath(std::string_view raw) {
    CommandLinePath out;
    const std::size_t first = raw.find('"');
    if (first == std::string_view::npos) return out;
    const std::size_t second = raw.find('"', first + 1);
    if (second == std::string_view::npos || second + 1 >= raw.size()) return out;
    // The character right after the closing quote is the separating blank.
    std::string argument(raw.substr(second + 2 <= raw.size() ? second + 2 : raw.size()));
    // For "nv" "a b.tif" the closing quote is at 3 and the argument starts at 5; losing its first
    // and last characters leaves a b.tif.
    if (!argument.empty() && argument.front() == '"') {
        argument.erase(0, 1);
        DropLastCodePoint(argument);
    }
    if (CodePointCount(argument) > kMaxPathChars) {
        out.result = CommandLinePathResult::TooLong;
        return out;
    }
    out.path = std::move(argument);
    return out;
}

StartupFiles TakeStartupFiles(std::string_view rawCommandLine,
                              const std::vector<std::string>& arguments,
                              const std::function<bool(const std::string&)>& fileExists) {
    StartupFiles out;
    const CommandLinePath joined = TakeCommandLinePath(rawCommandLine);
    const bool whole = joined.result == CommandLinePathResult::Ok && fileExists(joined.path);
    if (arguments.size() <= 1 || whole) {
        out.tooLong = joined.result == CommandLinePathResult::TooLong;
        // A path refused for its length comes back empty and fails this test, so tooLong alone
        // reports it.
        if (CodePointCount(joined.path) >= 2) out.paths.push_back(joined.path);
        return out;
    }
    for (const std::string& argument : arguments) {
        if (CodePointCount(argument) > kMaxPathChars) {
            // One overlong argument does not stop the others from opening.
            out.tooLong = true;
            continue;
        }
        if (CodePointCount(argument) >= 2) out.paths.push_back(argument);
    }
    return out;
}

}  // namespace nivora
