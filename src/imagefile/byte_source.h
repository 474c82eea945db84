#pragma once
// The bytes a reader works from: a file (read with positioned block reads) or a block of
// memory (the fuzz targets). Reads past the end come back short, never out of bounds.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace nivora {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Copies up to dst.size() bytes from offset; returns the number copied.
    virtual std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> dst) const = 0;
    // Like ReadAt, then zero-fills whatever the source did not hold.
    std::size_t ReadAtZeroFilled(std::uint64_t offset, std::span<std::uint8_t> dst) const;
};

class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> dst) const override;

  private:
    std::span<const std::uint8_t> bytes_;
};

class FileSource final : public ByteSource {
  public:
    // Opens read-only; null when the file cannot be opened or is not a regular file.
    static std::unique_ptr<FileSource> Open(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    std::uint64_t Size() const override { return size_; }
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> dst) const override;

  private:
    FileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    int fd_;
    std::uint64_t size_;
};

}  // namespace nivora
