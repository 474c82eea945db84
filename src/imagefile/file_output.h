#pragma once
// Writing work and image files in large blocks. A file is written under a temporary name
// beside its path and takes the path only when Close succeeds (system/replacing_file.h):
// a failed write leaves nothing under the path, and nothing planted there is written through.

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/system/replacing_file.h"

namespace nivora {

class FileSink {
  public:
    // Starts the file; null when it cannot be made (errno says why). Work files by default:
    // mode 0600, a link at the path replaced, never followed.
    static std::unique_ptr<FileSink> Create(
        const std::string& path, const system::ReplaceKind& kind = system::WorkFileKind());
    ~FileSink();
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    bool Write(std::span<const std::uint8_t> bytes);
    // Positioned write (the file grows as needed); the position of Write is not moved. Safe
    // to call from several threads for disjoint ranges.
    bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    // True when every write, the close and the rename succeeded; otherwise the file is gone.
    // A sink dropped without Close leaves nothing either.
    bool Close();
    // The errno of the first write or close that failed; 0 while none did.
    int Error() const { return error_; }

  private:
    bool WriteAll(std::int64_t offset, std::span<const std::uint8_t> bytes);
    void Fail(int error);
    explicit FileSink(std::unique_ptr<system::ReplacingFile> file);
    std::unique_ptr<system::ReplacingFile> file_;
    int fd_;
    std::atomic<bool> ok_{true};  // WriteAt may be called from several threads
    std::atomic<int> error_{0};
};

// Byte copy, replacing the destination (a work file). When the destination could not be written,
// *writeError gets the errno (a source that cannot be read leaves it 0).
bool CopyFileBytes(const std::string& from, const std::string& to, int* writeError = nullptr);

}  // namespace nivora
