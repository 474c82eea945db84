#pragma once
// The work files of an import whose viewer was made from memory (see ImportPreload::Use),
// written after the viewer appeared, on a thread of their own. One write runs at a time; the
// program's users of the files wait for it: the viewer before it reads its display bitmap
// again or deletes its files, a new import before it looks for a free slot, the exit before
// it clears the work folder. A write that fails removes every file it was to make, and
// says so once, for the window thread to report.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "imagefile/image_preparation.h"
#include "platform/system/background_runner.h"

namespace nivora {

class WorkFilesInBackground {
  public:
    // The program's one; waits for its write when the program ends.
    static WorkFilesInBackground& OfProgram();

    WorkFilesInBackground() = default;
    ~WorkFilesInBackground() { Wait(); }
    WorkFilesInBackground(const WorkFilesInBackground&) = delete;
    WorkFilesInBackground& operator=(const WorkFilesInBackground&) = delete;

    // Waits for the write before, then starts write(): it makes the files `paths` of `slot`.
    void Start(std::uint8_t slot, std::vector<std::string> paths,
               std::function<PreparationOutcome()> write);
    // Waits when the running write makes `path`; at once otherwise.
    void WaitFor(const std::string& path);
    void Wait();
    // True while a write runs.
    bool Busy();

    struct Failure {
        std::uint8_t slot = 0;
        int writeError = 0;  // the errno; 0 when the source no longer gave what was shown
    };
    // A finished write that failed, once; its files are gone by then.
    std::optional<Failure> TakeFailure();

  private:
    system::ThreadRunner runner_;
    std::vector<std::string> paths_;  // the running (or last) write's
    // Set by the write; read only once it is done.
    std::optional<Failure> failure_;
};

}  // namespace nivora
