#pragma once
// The image path a user hands the program when starting it. The program reads its
// arguments the way it always has: as one raw line made of its own path in double quotes,
// a blank and the arguments joined by single blanks. Everything after the program's path
// is one image path; TakeStartupFiles splits it into the arguments only when that one path
// names no file.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nivora {

// Paths are at most this many characters (code points).
inline constexpr std::size_t kMaxPathChars = 259;

// The raw command line for a program path and its arguments. A double quote inside the
// program path is left out: it would end the quoted part early and shift the argument.
std::string BuildRawCommandLine(std::string_view programPath,
                                const std::vector<std::string>& arguments);

enum class CommandLinePathResult {
    Ok,       // path holds the argument (possibly empty)
    TooLong,  // the argument is longer than kMaxPathChars; path is left empty
};

struct CommandLinePath {
    CommandLinePathResult result = CommandLinePathResult::Ok;
    std::string path;
};

// The image path of a raw command line: after the quote that closes the program's path
// and the blank that follows it; a path in quotes loses them.
CommandLinePath TakeCommandLinePath(std::string_view rawCommandLine);

// The files a start opens. The joined text is read first, so a path with blanks given
// unquoted still opens; only when it names no existing file and there are several arguments
// (a shell's a.tif b.tif or *.tif, a file manager's list) is each argument a path of its own,
// opened in order. Arguments shorter than two characters are left out, as the single path
// would be; longer than kMaxPathChars, they are left out and tooLong is set.
struct StartupFiles {
    std::vector<std::string> paths;
    bool tooLong = false;
};
StartupFiles TakeStartupFiles(std::string_view rawCommandLine,
                              const std::vector<std::string>& arguments,
                              const std::function<bool(const std::string&)>& fileExists);

// Shown when the argument is refused for its length.
inline constexpr std::string_view kPathTooLongMessage =
    "The path given on the command line is longer than 259 characters and was not opened.";

}  // namespace nivora
