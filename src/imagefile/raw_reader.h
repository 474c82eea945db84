#pragma once
// Raw camera frames: a header of a given size to skip, then one or more frames of a GenICam
// pixel format one after another, with nothing between them. A file shorter than one frame,
// or one that holds no whole number of frames, is refused with the sizes, so that the user
// can correct the width, height, header or format. Bayer mosaics are shown as the raw mono
// mosaic; camera formats of more than 8 bits are low-bit data (the samples keep their values).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "imagefile/byte_source.h"
#include "imagefile/frame_file.h"
#include "pixelformat/pixel_format.h"

namespace nivora {

struct RawFrameSpec {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint64_t offset = 0;  // header bytes before the first frame
    pixelformat::PixelFormat format = pixelformat::PixelFormat::Mono8;
};

// "WxH:FORMAT" or "WxH:FORMAT:OFFSET" (decimal; FORMAT a GenICam name as in AllFormats);
// empty for anything else, sides outside 1..65535 included.
std::optional<RawFrameSpec> ParseRawSpec(std::string_view text);
std::string RawSpecText(const RawFrameSpec& spec);

// The facts of a file of fileSize bytes read with spec, frames included.
FrameStatus ReadRawFacts(std::uint64_t fileSize, const RawFrameSpec& spec, FrameFacts& facts);

// Frame `index` (0 for the first). A sample above the format's valid bits is refused: the
// file does not hold that format.
FrameStatus DecodeRawFrame(const ByteSource& file, const RawFrameSpec& spec, std::uint64_t index,
                           DecodedFrame& frame);

}  // namespace nivora
