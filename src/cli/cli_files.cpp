#include "cli/cli_files.h"

#include <algorithm>
#include <cstdio>

namespace nivora::cli {
namespace {

// Every line of text with the prefix in front.
std::string Prefixed(const std::string& prefix, const std::string& text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        out += prefix;
        out.append(text, at, next - at);
        at = next;
    }
    if (!out.empty() && out.back() != '\n') out += '\n';
    return out;
}

}  // namespace

bool TakeJson(Args& args) {
    const auto it = std::find(args.begin(), args.end(), "--json");
    if (it == args.end()) return false;
    args.erase(it);
    return true;
}

int RunForEachFile(const std::vector<std::string>& files, bool json,
                   system::FunctionRef<FileResult(const std::string& file)> one) {
    std::vector<FileResult> results(files.size());
    // A file's own work is split across the cores; with at least one file a core to spare,
    // whole files are the better share.
    const std::size_t lanes = files.size() >= system::ParallelLanes() ? 0 : 1;
    system::ParallelForEach(files.size(), lanes,
                            [&](std::size_t i, std::size_t) { results[i] = one(files[i]); });
    int code = kExitOk;
    const bool several = files.size() > 1;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileResult& r = results[i];
        const std::string prefix = several ? files[i] + ": " : std::string();
        const std::string err = several ? Prefixed(prefix, r.err) : r.err;
        std::fputs(err.c_str(), stderr);
        std::fputs(
            json ? (r.json + "\n").c_str() : (several ? Prefixed(prefix, r.out) : r.out).c_str(),
            stdout);
        code = std::max(code, r.code);
    }
    return code;
}

}  // namespace nivora::cli
