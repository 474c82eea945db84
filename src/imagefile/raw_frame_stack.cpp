#include "imagefile/raw_frame_stack.h"

#include "imagefile/pixel_loading.h"

namespace nivora {

std::unique_ptr<RawFrameStack> RawFrameStack::Open(const ImageRecord& record) {
    std::unique_ptr<ByteSource> file = FileSource::Open(record.sourcePath);
    if (!file) return nullptr;
    return Open(std::move(file), record);
}

std::unique_ptr<RawFrameStack> RawFrameStack::Open(std::unique_ptr<ByteSource> file,
                                                   const ImageRecord& record) {
    const std::optional<RawFrameSpec> spec = ParseRawSpec(record.rawFrame);
    if (!file || !spec || spec->width != record.width || spec->height != record.height)
        return nullptr;
    FrameFacts facts;
    if (!ReadRawFacts(file->Size(), *spec, facts).ok()) return nullptr;
    return std::unique_ptr<RawFrameStack>(
        new RawFrameStack(std::move(file), record, *spec, facts.frames));
}

ReadStatus RawFrameStack::ReadFrame(std::size_t index, PixelBuffer& samples) {
    DecodedFrame frame;
    const FrameStatus status = DecodeRawFrame(*file_, spec_, index, frame);
    if (!status.ok()) {
        // The reader's memory refusal; anything else is a file that no longer holds the frame.
        return status.result == ConvertResult::NotSupported && status.reason.empty()
                   ? ReadStatus::OverLimit
                   : ReadStatus::BadFile;
    }
    // Raw samples are the sample file's values as they are: camera formats of more than 8 bits
    // are low-bit data, and 8-bit ones need no reduction.
    if (frame.samples.size() != PixelCount(record_)) return ReadStatus::BadFile;
    samples = std::move(frame.samples);
    return ReadStatus::Ok;
}

}  // namespace nivora
