#pragma once
// The frames of a raw camera file that holds several, one after another behind its header, as
// a source of frames: each is read from the file when it is asked for, as the import read the
// first.

#include <cstdint>
#include <memory>

#include "imagefile/byte_source.h"
#include "imagefile/frame_source.h"
#include "imagefile/raw_reader.h"

namespace nivora {

class RawFrameStack final : public FrameSource {
  public:
    // record: the import's, with the frame layout it was read with (rawFrame). Null when the file
    // cannot be opened, or no longer holds whole frames of that layout.
    static std::unique_ptr<RawFrameStack> Open(const ImageRecord& record);
    // Over any byte source (tests, fuzzing).
    static std::unique_ptr<RawFrameStack> Open(std::unique_ptr<ByteSource> file,
                                               const ImageRecord& record);

    std::size_t FrameCount() const override { return frames_; }
    ReadStatus ReadFrame(std::size_t index, PixelBuffer& samples) override;

  private:
    RawFrameStack(std::unique_ptr<ByteSource> file, const ImageRecord& record,
                  const RawFrameSpec& spec, std::uint64_t frames)
        : file_(std::move(file)), record_(record), spec_(spec), frames_(frames) {}
    std::unique_ptr<ByteSource> file_;
    ImageRecord record_;
    RawFrameSpec spec_;
    std::uint64_t frames_;
};

}  // namespace nivora
