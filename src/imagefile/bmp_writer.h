#pragma once
// The BMP writers: 24 bits (3 samples per pixel, B, G, R) and 8 bits with a grey palette
// (1 sample per pixel). Samples are top-down; each is written as its low byte; files are
// bottom-up. False when the file cannot be created or written, or samples is too short.

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "imagefile/display_rows.h"

namespace nivora {

class FileSink;

// Whether a 24-bit BMP of these sides can be written: its size must fit bfSize's 32 bits.
bool Bmp24Fits(std::uint64_t width, std::uint64_t height);

bool WriteBmp24(const std::string& path, std::span<const std::uint16_t> samples,
                std::uint32_t width, std::uint32_t height);
bool WriteBmp8(const std::string& path, std::span<const std::uint16_t> samples, std::uint32_t width,
               std::uint32_t height);

// The 24-bit writer fed row block by row block: the same file as WriteBmp24, written at
// each block's place so that rows may come top-down.
class Bmp24FileWriter final : public DisplayRowSink {
  public:
    explicit Bmp24FileWriter(std::string path);
    ~Bmp24FileWriter() override;
    bool Begin(std::uint32_t width, std::uint32_t height) override;
    RowBlock Reserve(std::uint32_t firstRow, std::uint32_t count, std::size_t lane) override;
    bool Commit(std::size_t lane) override;
    // True when the file was created and every write succeeded.
    bool Finish();
    // Begin or Rows refused: the file could not be created or written.
    bool Failed() const { return failed_; }
    // The errno of a create, write or close that failed; 0 when none did (a refused size
    // is no write error).
    int WriteError() const;

  private:
    std::string path_;
    std::unique_ptr<FileSink> sink_;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    struct Lane {
        std::vector<std::uint8_t> block;
        std::uint64_t offset = 0;
    };
    std::vector<Lane> lanes_;
    std::atomic<bool> failed_{false};
    int writeError_ = 0;  // of the create and the close; the sink keeps the writes'
};

}  // namespace nivora
