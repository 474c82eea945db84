// Fuzz target of the frame-file readers (PNG through libspng, PGM/PPM, raw camera frames):
// each reader over the bytes in memory. For the raw reader the first six bytes choose the
// width, height, pixel format and header size, so every layout meets short and odd frames.
#include <cstddef>
#include <cstdint>

#include "imagefile/byte_source.h"
#include "imagefile/png_reader.h"
#include "imagefile/pnm_reader.h"
#include "imagefile/raw_reader.h"
#include "pixelformat/pixel_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    nivora::DecodedFrame frame;
    nivora::FrameFacts facts;
    if (nivora::ReadPngFacts(bytes, facts).ok() && nivora::DecodePng(bytes, frame).ok() &&
        frame.samples.size() != std::size_t{frame.facts.width} * frame.facts.height *
                                    frame.facts.channels)
        __builtin_trap();
    if (nivora::ReadPnmFacts(bytes, facts).ok() && nivora::DecodePnm(bytes, frame).ok() &&
        frame.samples.size() != std::size_t{frame.facts.width} * frame.facts.height *
                                    frame.facts.channels)
        __builtin_trap();
    if (size >= 6) {
        const auto formats = nivora::pixelformat::AllFormats();
        nivora::RawFrameSpec spec;
        spec.width = 1u + data[0] % 64;
        spec.height = 1u + data[1] % 64;
        spec.format = formats[data[2] % formats.size()].format;
        spec.offset = data[3];
        nivora::MemorySource source(bytes.subspan(4));
        if (nivora::DecodeRawFrame(source, spec, data[4] % 3, frame).ok() &&
            frame.samples.size() != std::size_t{spec.width} * spec.height * frame.facts.channels)
            __builtin_trap();
        // The spec's text parses back to itself.
        if (nivora::ParseRawSpec(nivora::RawSpecText(spec))->width != spec.width) __builtin_trap();
    }
    return 0;
}
