#include "cli/cli_files.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <cstdio>

#include "cli/cli_args.h"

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

bool TakeJson(Args& options) { return TakeFlag(options, "--json"); }

bool TakeFilesFrom(Args& options, Args& files, bool& listed) {
    std::optional<std::string> list;
    TakeValue(options, "--files-from", list);
    listed = list.has_value();
    return !list || ReadFileList(*list, files);
}

namespace {

// The results printed in the order of the files, each as soon as it and every one before it
// are done, so a long batch streams instead of holding everything to the end.
class OrderedOutput {
  public:
    OrderedOutput(const std::vector<std::string>& files, bool json)
        : files_(files), json_(json), results_(files.size()), done_(files.size(), false) {
        // Not into a pipe that reads JSON: the progress is for a person at a terminal.
        progress_ = ::isatty(STDERR_FILENO) == 1 && !(json && ::isatty(STDOUT_FILENO) != 1) &&
                    files.size() > 1;
        start_ = std::chrono::steady_clock::now();
    }

    void Done(std::size_t i, FileResult result) {
        std::lock_guard<std::mutex> lock(mutex_);
        results_[i] = std::move(result);
        done_[i] = true;
        ++finished_;
        bool printed = false;
        while (next_ < files_.size() && done_[next_]) {
            if (!printed) ClearProgress();
            printed = true;
            Print(next_);
            results_[next_] = FileResult{};  // printed: its text is not needed any more
            ++next_;
        }
        ShowProgress(printed);
    }

    int Code() const { return code_; }

    void Finish() {
        std::lock_guard<std::mutex> lock(mutex_);
        ClearProgress();
    }

  private:
    void Print(std::size_t i) {
        const FileResult& r = results_[i];
        const bool several = files_.size() > 1;
        const std::string prefix = several ? files_[i] + ": " : std::string();
        const std::string err = several ? Prefixed(prefix, r.err) : r.err;
        std::fputs(err.c_str(), stderr);
        std::fputs(
            json_ ? (r.json + "\n").c_str() : (several ? Prefixed(prefix, r.out) : r.out).c_str(),
            stdout);
        code_ = std::max(code_, r.code);
    }

    // At most a few times a second, and at once after output pushed the line away.
    void ShowProgress(bool redraw) {
        if (!progress_) return;
        const auto now = std::chrono::steady_clock::now();
        if (!redraw && shown_ && now - lastShown_ < std::chrono::milliseconds(200)) return;
        std::fflush(stdout);
        const double seconds = std::chrono::duration<double>(now - start_).count();
        const double rate = seconds > 0 ? finished_ / seconds : 0.0;
        const std::size_t left = files_.size() - finished_;
        char line[128];
        std::snprintf(line, sizeof line, "\r%zu of %zu files, %.1f files/s, %.0f s left\x1b[K",
                      finished_, files_.size(), rate, rate > 0 ? left / rate : 0.0);
        std::fputs(line, stderr);
        std::fflush(stderr);
        shown_ = true;
        lastShown_ = now;
    }

    void ClearProgress() {
        if (!shown_) return;
        std::fputs("\r\x1b[K", stderr);
        std::fflush(stderr);
        shown_ = false;
    }

    const std::vector<std::string>& files_;
    const bool json_;
    std::vector<FileResult> results_;
    std::vector<bool> done_;
    std::size_t next_ = 0;
    std::size_t finished_ = 0;
    int code_ = kExitOk;
    bool progress_ = false;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_, lastShown_;
    std::mutex mutex_;
};

}  // namespace

int RunForEachFile(const std::vector<std::string>& files, bool json,
                   system::FunctionRef<FileResult(const std::string& file)> one) {
    OrderedOutput output(files, json);
    // A file's own work is split across the cores; with at least one file a core to spare,
    // whole files are the better share.
    const std::size_t lanes = files.size() >= system::ParallelLanes() ? 0 : 1;
    system::ParallelForEach(files.size(), lanes,
                            [&](std::size_t i, std::size_t) { output.Done(i, one(files[i])); });
    output.Finish();
    return output.Code();
}

}  // namespace nivora::cli
