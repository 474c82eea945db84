#pragma once
// Commands that take several files: each file's result is made on its own, and the results
// are printed in the order the files were given. With more than one file every line of a
// result (standard output and standard error) starts with the file's name and ": ", so each
// result names its file; one file prints as it always has. With --json each file's result is
// one JSON object on a line of its own.

#include <string>
#include <vector>

#include "cli/cli_command.h"
#include "platform/system/parallel_work.h"

namespace nivora::cli {

struct FileResult {
    int code = kExitOk;
    std::string out;   // the text form's lines
    std::string err;   // the reasons, one per line
    std::string json;  // the object of the --json form (without the line end)
};

// Takes "--json" out of split options (cli_args.h); true when it was there.
bool TakeJson(Args& options);

// Takes "--files-from LIST" out of split options and appends the files it names to files.
// `listed` tells whether a list was given (an empty list is then no wrong usage). False when
// the list cannot be read (said on stderr).
bool TakeFilesFrom(Args& options, Args& files, bool& listed);

// Runs `one` for every file and prints the results in order, each as soon as it and those
// before it are done; returns the worst exit code. Many files are shared out across the cores,
// one file each; a few run one after another, each using every core. While standard error is
// a terminal (and the output is not JSON into a pipe) a progress line stands there.
int RunForEachFile(const std::vector<std::string>& files, bool json,
                   system::FunctionRef<FileResult(const std::string& file)> one);

}  // namespace nivora::cli
