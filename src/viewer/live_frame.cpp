#include "viewer/live_frame.h"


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

Frame BlankFrame(const Frame& facts) {
    Frame blank = facts;
    blank.number = 0;
    blank.samples.assign(facts.SampleCount(), 0);
    return blank;
}

}  // namespace nivora
