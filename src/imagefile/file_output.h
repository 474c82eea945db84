#pragma once
// Writing work and image files in large blocks.

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace nivora {

class FileSink {
  public:
    // Creates or truncates the file; null when it cannot be opened for writing (errno says
    // why).
    static std::unique_ptr<FileSink> Create(const std::string& path);
    ~FileSink();
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    bool Write(std::span<const std::uint8_t> bytes);
    // Positioned write (the file grows as needed); the position of Write is not moved. Safe
    // to call from several threads for disjoint ranges.
    bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    // True when every write and the close succeeded.
    bool Close();
    // The errno of the first write or close that failed; 0 while none did.
    int Error() const { return error_; }

  private:
    bool WriteAll(std::int64_t offset, std::span<const std::uint8_t> bytes);
    void Fail(int error);
    explicit FileSink(int fd) : fd_(fd) {}
    int fd_;
    std::atomic<bool> ok_{true};  // WriteAt may be called from several threads
    std::atomic<int> error_{0};
};

// Byte copy, overwriting the destination. When the destination could not be written,
// *writeError gets the errno (a source that cannot be read leaves it 0).
bool CopyFileBytes(const std::string& from, const std::string& to, int* writeError = nullptr);

}  // namespace nivora
