#pragma once
// One frame of a source, as the viewer and the tool windows see it: the samples at their
// native depth and the facts that say how to read them. A file is a source of one such
// frame; a camera hands out a new one whenever it sends.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/overwrite_vector.h"

namespace nivora {

// A frame's samples, of the same kind as the viewer's PixelBuffer, so that a shown frame
// changes hands with the viewer's buffer instead of being copied; the unpacker writes every
// sample, so a resize leaves them unwritten.
using FrameSamples = system::OverwriteVector<std::uint16_t>;

struct Frame {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t channels = 1;   // 1 (mono, or a raw colour mosaic) or 3 (B, G, R)
    std::uint32_t depth = 8;      // bits of the container of a sample: 8 or 16
    std::uint32_t validBits = 8;  // significant bits of a sample
    // Where the valid bits sit in the container: camera formats put them low (Mono12 keeps
    // 0..4095), files of the described kinds put them high.
    bool lowBits = true;
    std::string pixelFormat;  // the source's own name of the layout ("Mono12p")
    std::uint64_t number = 0;  // counts up from 1 in the order the source received frames
    // Row after row, top-down, no padding; colour pixels as B, G, R.
    FrameSamples samples;

    std::size_t SampleCount() const { return std::size_t(width) * height * channels; }
    bool Complete() const { return width > 0 && height > 0 && samples.size() == SampleCount(); }
};

}  // namespace nivora
