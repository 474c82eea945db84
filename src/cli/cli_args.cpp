/*
 * Sorts a command's arguments into options and operands, then lets the command pick out the
 * options it understands. SplitOptions must run first: it rewrites each valued option as
 * "--name=value", the form TakeValue searches for, and leaves flags bare for TakeFlag. Both remove
 * what they find, so the list shrinks as it is read. ReadFileList adds operands from a file or
 * standard input.
 */
#include "cli/cli_args.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>

namespace nivora::cli {

bool SplitOptions(const Args& args, std::span<const OptionSpec> known, Args& options,
                  Args& operands) {
    // Both outputs are cleared before args is read, so neither may be the same object as args.
    // After a failure they hold whatever was sorted up to then.
    options.clear();
    operands.clear();
    bool ended = false;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The length test makes "-" and an empty argument operands. Once "--" has been seen, a
        // second "--" is an operand too.
        if (ended || a.size() < 2 || a[0] != '-') {
            operands.push_back(a);
            continue;
        }
        if (a == "--") {
            ended = true;
            continue;
        }
        const std::size_t equals = a.find('=');
        // Without "=" the position is npos and substr takes the whole argument. Only the first "="
        // splits, so a value may contain more of them.
        const std::string name = a.substr(0, equals);
        const auto spec = std::find_if(known.begin(), known.end(),
                                       [&](const OptionSpec& s) { return name == s.name; });
        // A flag written with a value, such as "--json=1", is refused as unknown.
        if (spec == known.end() || (!spec->hasValue && equals != std::string::npos)) {
            std::fprintf(stderr, "nivora-cli: unknown option %s\n", a.c_str());
            return false;
        }
        // The bare name is remembered, so "--region 1,2,3,4" and "--region=1,2,3,4" together count
        // as a repeat.
        if (!seen.insert(name).second) {
            std::fprintf(stderr, "nivora-cli: %s is given twice\n", name.c_str());
            return false;
        }
        if (!spec->hasValue) {
            options.push_back(name);
        } else if (equals != std::string::npos) {
            options.push_back(a);
        } else if (i + 1 < args.size()) {
            // The next argument is taken unexamined and skipped by the loop, so a value may begin
            // with a dash, as in "--region -1,0,5,5".
            options.push_back(name + "=" + args[++i]);
        } else {
            std::fprintf(stderr, "nivora-cli: %s needs a value\n", name.c_str());
            return false;
        }
    }
    return true;
}

bool TakeFlag(Args& options, const std::string& name) {
    const auto it = std::find(options.begin(), options.end(), name);
    if (it == options.end()) return false;
    options.erase(it);
    return true;
}

// When the option is absent, value keeps what the caller put there. The "=" in the prefix stops a
// name from matching a longer one that begins alike.
void TakeValue(Args& options, const std::string& name, std::optional<std::string>& value) {
    const std::string prefix = name + "=";
    const auto it = std::find_if(options.begin(), options.end(), [&](const std::string& o) {
        return o.compare(0, prefix.size(), prefix) == 0;
    });
    if (it == options.end()) return;
    value = it->substr(prefix.size());
    options.erase(it);
}

namespace {

void ReadLines(std::istream& in, Args& files) {
    std::string line;
    while (std::getline(in, line)) {
        // The carriage return goes first, so a blank line from a Windows file becomes empty and is
        // skipped.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) files.push_back(line);
    }
}

}  // namespace

bool ReadFileList(const std::string& list, Args& files) {
    if (list == "-") {
        ReadLines(std::cin, files);
        // Reaching the end sets the fail state as well, so only bad() tells a read error from a
        // finished list. Lines read before an error stay in files.
        if (!std::cin.bad()) return true;
    } else {
        std::ifstream in(list);
        if (in) {
            ReadLines(in, files);
            if (!in.bad()) return true;
        }
    }
    std::fprintf(stderr, "nivora-cli: cannot read the file list %s\n", list.c_str());
    return false;
}

}  // namespace nivora::cli
