/*
 * Looks a pixel format up by name and unpacks a camera buffer of that format into 16-bit words,
 * sharing the rows among threads. DecodeFrame first proves that the buffer is long enough, then
 * has DescribeFrame set the facts, sizes the samples from them and unpacks in parallel. The order
 * matters: the sample count depends on the channels that DescribeFrame fills in.
 */
#include "camera/frame_decode.h"

#include <span>

#include "pixelformat/pixel_format.h"
#include "pixelformat/pixel_unpack.h"
#include "platform/system/parallel_work.h"

namespace nivora {

using pixelformat::FormatByName;
using pixelformat::FormatInfo;
using pixelformat::Info;

bool IsSupportedPixelFormat(const std::string& name) { return FormatByName(name).has_value(); }

std::string UnsupportedFormatMessage(const std::string& format) {
    return "The pixel format " + format + " is not supported.";
}

// An unknown format leaves the frame untouched, and the samples are not changed in either case, so
// they may not match the new size until they are filled.
bool DescribeFrame(const std::string& format, std::uint32_t width, std::uint32_t height,
                   Frame& frame) {
    const auto known = FormatByName(format);
    if (!known) return false;
    const FormatInfo& info = Info(*known);
    frame.width = width;
    frame.height = height;
    frame.channels = info.channels;
    // A sample takes the smallest container that holds it: 8 valid bits give 8, while 10 or 12
    // give 16.
    frame.depth = info.validBits > 8 ? 16 : 8;
    frame.validBits = info.validBits;
    frame.lowBits = true;  // GenICam formats hold a sample's value as it is
    frame.pixelFormat = format;
    return true;
}

DecodeResult DecodeFrame(const std::string& format, const std::uint8_t* bytes, std::size_t size,
                         std::uint32_t width, std::uint32_t height, Frame& frame) {
    const auto known = FormatByName(format);
    if (!known) return DecodeResult::UnsupportedFormat;
    const std::optional<std::uint64_t> need = pixelformat::FrameBytes(*known, width, height);
    // No byte count for this size is treated like a buffer that is too small. Returning here keeps
    // the frame as it was, whereas a failure while unpacking comes after its facts and samples
    // have been overwritten.
    if (!need || *need > size) return DecodeResult::ShortBuffer;
    DescribeFrame(format, width, height, frame);
    const std::size_t pixels = std::size_t(width) * height;
    frame.samples.resize(pixels * frame.channels);
    // Bytes beyond the image are cut off here, so a longer buffer is accepted and its tail
    // ignored.
    const std::span<const std::uint8_t> stream(bytes, static_cast<std::size_t>(*need));
    // Whole rows a chunk; a packed row may start inside a byte group, which the unpacker
    // handles from any first pixel.
    const std::size_t lanes = system::ParallelLanes(system::kMemoryBoundLanes);
    const system::ParallelJob job{
        height, system::ParallelChunk(height, lanes, 4, std::int64_t(width), 1 << 16),
        system::kMemoryBoundLanes};
    bool ok = true;
    system::ParallelFor(job, [&](std::size_t first, std::size_t end, std::size_t) {
        // Chunks cover separate rows and so write separate samples. At width 640, rows 4 to 7
        // start at pixel 2560 and count 2560 pixels; with three channels their output starts at
        // sample 7680.
        const std::size_t firstPixel = first * width;
        const std::size_t count = (end - first) * width;
        const std::span<std::uint16_t> out(frame.samples.data() + firstPixel * frame.channels,
                                           count * frame.channels);
        if (!pixelformat::UnpackToWords(*known, stream, firstPixel, count, out)) ok = false;
    });
    return ok ? DecodeResult::Ok : DecodeResult::ShortBuffer;
}

}  // namespace nivora
