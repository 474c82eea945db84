#pragma once
// The command line of one command split into its options and its operands before anything
// reads them, so that a mistyped or repeated option is wrong usage instead of a file name.
// "--" ends the options: what follows is an operand even when it looks like one ("-" alone is
// always an operand). An option's value follows it ("--region 1,2,3,4") or its "="
// ("--region=1,2,3,4").

#include <optional>
#include <span>
#include <string>

#include "cli/cli_command.h"

namespace nivora::cli {

struct OptionSpec {
    const char* name;  // "--region"
    bool hasValue;
};

// The options shared by the commands that read an image: --valid-bits N, --low-bits and
// --raw SPEC.
inline constexpr OptionSpec kValidBitsOption{"--valid-bits", true};
inline constexpr OptionSpec kLowBitsOption{"--low-bits", false};
inline constexpr OptionSpec kRawOption{"--raw", true};
inline constexpr OptionSpec kJsonOption{"--json", false};
inline constexpr OptionSpec kFilesFromOption{"--files-from", true};

// Options go to `options` one entry each, "--name" or "--name=value"; the rest to
// `operands`, in order. False on an unknown option, one given twice, or a value missing, after
// printing which to stderr.
bool SplitOptions(const Args& args, std::span<const OptionSpec> known, Args& options,
                  Args& operands);

// Takes "--name" out of split options; true when it was there.
bool TakeFlag(Args& options, const std::string& name);

// Takes "--name=value" out of split options: value set when it was there.
void TakeValue(Args& options, const std::string& name, std::optional<std::string>& value);

// The lines of a file list (--files-from FILE, "-" for standard input) appended to files, in
// order; empty lines are skipped, a carriage return before a line end is dropped. False, after
// saying why on stderr, when the list cannot be read.
bool ReadFileList(const std::string& list, Args& files);

}  // namespace nivora::cli
