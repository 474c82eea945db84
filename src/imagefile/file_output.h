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
    // Creates or truncates the file; null when it cannot be opened for writing.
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

  private:
    bool WriteAll(std::int64_t offset, std::span<const std::uint8_t> bytes);
    explicit FileSink(int fd) : fd_(fd) {}
    int fd_;
    std::atomic<bool> ok_{true};  // WriteAt may be called from several threads
};

// Byte copy, overwriting the destination.
bool CopyFileBytes(const std::string& from, const std::string& to);

}  // namespace nivora
