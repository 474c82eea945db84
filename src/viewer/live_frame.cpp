#include "viewer/live_frame.h"

#include <algorithm>

#include "imagefile/sample_alignment.h"
#include "platform/system/parallel_work.h"

namespace nivora {

bool LiveRecordOf(const Frame& frame, std::uint8_t slot, const std::string& name,
                  const std::string& displayRatio, ImageRecord& record) {
    if (frame.width == 0 || frame.height == 0 || frame.width > 0xFFFF || frame.height > 0xFFFF)
        return false;
    if (frame.channels != 1 && frame.channels != 3) return false;
    record = ImageRecord{};
    record.slot = slot;
    record.fileName = name;
    record.sourcePath = name;
    record.displayRatio = displayRatio;
    record.appliedRatio = displayRatio;
    record.fileKind = 2;  // shown and saved as a TIFF of its depth
    record.dataKind = 0;
    record.width = static_cast<std::uint16_t>(frame.width);
    record.height = static_cast<std::uint16_t>(frame.height);
    record.isColour = frame.channels == 3 ? 1 : 0;
    record.bitsPerSample = frame.depth == 8 ? 8 : 16;
    record.tiffBitsPerSample = record.bitsPerSample;
    record.validBits = record.bitsPerSample;
    if (frame.depth == 16) {
        // Words of N valid bits are held as a sample file of N bits is: the caption names
        // the bits, the histogram has 2^N bins, and the samples keep their values.
        record.binData = 1;
        record.validBits = frame.validBits;
        record.sampleAlignment = frame.lowBits ? SampleAlignment::Low : SampleAlignment::High;
    }
    record.pixelFormat = frame.pixelFormat;
    return true;
}

bool FrameFitsRecord(const Frame& frame, const ImageRecord& record) {
    return frame.width == record.width && frame.height == record.height &&
           (frame.channels == 3) == (record.isColour == 1) &&
           (frame.depth == 8 ? 8u : 16u) == record.bitsPerSample &&
           frame.pixelFormat == record.pixelFormat &&
           (frame.depth == 8 || frame.validBits == record.validBits);
}

void FramePicture(const Frame& facts, const std::vector<std::uint16_t>& samples,
                  DisplayImage& picture) {
    const std::size_t rowSamples = std::size_t(facts.width) * facts.channels;
    const std::size_t count = rowSamples * facts.height;
    if (picture.width != std::int32_t(facts.width) || picture.height != std::int32_t(facts.height) ||
        picture.channels != facts.channels || picture.bytes.size() != count) {
        picture.bytes.assign(count, 0);
    }
    picture.width = static_cast<std::int32_t>(facts.width);
    picture.height = static_cast<std::int32_t>(facts.height);
    picture.channels = facts.channels;
    picture.stride = rowSamples;
    picture.bottomUp = false;
    if (samples.size() < count) return;
    const unsigned shift = facts.depth == 8   ? 0
                           : facts.lowBits ? LowBitsDisplayShift(facts.validBits)
                                           : 8;
    const std::uint16_t* in = samples.data();
    std::uint8_t* out = picture.bytes.data();
    const system::ParallelJob job{facts.height,
                                  system::ParallelChunk(facts.height, system::ParallelLanes(
                                                                          system::kMemoryBoundLanes),
                                                        4, std::int64_t(rowSamples), 1 << 16),
                                  system::kMemoryBoundLanes};
    system::ParallelFor(job, [&](std::size_t first, std::size_t end, std::size_t) {
        for (std::size_t i = first * rowSamples; i < end * rowSamples; ++i) {
            out[i] = LowBitsDisplayValue(in[i], shift);
        }
    });
}

Frame BlankFrame(const Frame& facts) {
    Frame blank = facts;
    blank.number = 0;
    blank.samples.assign(facts.SampleCount(), 0);
    return blank;
}

}  // namespace nivora
