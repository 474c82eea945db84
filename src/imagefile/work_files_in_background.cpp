/*
 * Runs one caller-supplied write at a time on the runner's thread and keeps a failure until
 * TakeFailure collects it. There is no lock: paths_ is replaced only after Wait, and failure_ is
 * read only once the runner is done.
 */
#include "imagefile/work_files_in_background.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace nivora {

WorkFilesInBackground& WorkFilesInBackground::OfProgram() {
    static WorkFilesInBackground writer;
    return writer;
}

void WorkFilesInBackground::Start(std::uint8_t slot, std::vector<std::string> paths,
                                  std::function<PreparationOutcome()> write) {
    // Has to come before paths_ is replaced, because a running write that fails still walks that
    // list.
    Wait();
    paths_ = std::move(paths);
    runner_.Start([this, slot, write = std::move(write)] {
        const PreparationOutcome outcome = write();
        if (outcome.ok()) return;
        std::error_code ec;
        for (const std::string& path : paths_) {
            // symlink_status looks at a link itself, so a link to a directory is removed as a
            // link, while real directories are left alone.
            if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec)))
                std::filesystem::remove(path, ec);
        }
        failure_ =
            Failure{slot, outcome.failure == ImportFailure::WorkFile ? outcome.writeError : 0};
    });
}

void WorkFilesInBackground::WaitFor(const std::string& path) {
    if (std::find(paths_.begin(), paths_.end(), path) != paths_.end()) Wait();
}

void WorkFilesInBackground::Wait() { runner_.Wait(); }

bool WorkFilesInBackground::Busy() { return !runner_.Done(); }

std::optional<WorkFilesInBackground::Failure> WorkFilesInBackground::TakeFailure() {
    if (!runner_.Done()) return std::nullopt;
    std::optional<Failure> f = failure_;
    failure_.reset();
    return f;
}

}  // namespace nivora
