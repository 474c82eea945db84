/*
 * Turns a range of a frame's pixels into samples. UnpackToWords and UnpackToBytes first check the
 * range against both buffers with RangeFits, then hand it to the unchecked unpacker of the
 * format's layout. The packed layouts share Grouped, which they give one function for a single
 * sample and one for a whole group. No state is kept between calls, so threads can unpack separate
 * ranges of one frame into separate outputs.
 */
#include "pixelformat/pixel_unpack.h"

namespace nivora::pixelformat {

namespace {

// One sample of an lsb-first stream of `bits`-bit samples, reading only the bytes it covers
// so that the last sample of a frame never reads past the frame.
std::uint16_t LsbFirstSample(const std::uint8_t* stream, std::uint64_t index, unsigned bits) {
    // Sample 3 of a 10-bit stream starts at bit 30, which is byte 3 with shift 6. As 6 + 10 is 16,
    // the second byte is read and the third is not.
    const std::uint64_t bit = index * bits;
    const std::uint8_t* p = stream + bit / 8;
    const unsigned shift = bit % 8;
    std::uint32_t v = p[0];
    if (shift + bits > 8) v |= std::uint32_t{p[1]} << 8;
    if (shift + bits > 16) v |= std::uint32_t{p[2]} << 16;
    return static_cast<std::uint16_t>((v >> shift) & ((1u << bits) - 1));
}

// The middle byte of each 3-byte group holds both low nibbles, the even sample's in its lower
// half: bytes AB 21 CD give 0xAB1 and 0xCD2.
std::uint16_t GevSample(const std::uint8_t* stream, std::uint64_t index) {
    const std::uint8_t* p = stream + index / 2 * 3;
    return index % 2 == 0 ? static_cast<std::uint16_t>(p[0] << 4 | (p[1] & 0x0F))
                          : static_cast<std::uint16_t>(p[2] << 4 | p[1] >> 4);
}

// Samples one at a time up to the next group boundary, whole groups, then the rest one at a
// time: the groups are where the time goes, the edges are where rows split a group.
template <unsigned GroupPixels, unsigned GroupBytes, typename Single, typename Group>
void Grouped(const std::uint8_t* stream, std::uint64_t first, std::size_t count,
             std::uint16_t* out, Single single, Group group) {
    // With groups of 4, pixels 3 to 8 run as pixel 3 alone, 4 to 7 as a group, and 8 alone.
    std::uint64_t i = first;
    const std::uint64_t end = first + count;
    while (i < end && i % GroupPixels != 0) *out++ = single(stream, i++);
    // Correct only after the loop above, which leaves i on a group boundary whenever pixels
    // remain.
    const std::uint8_t* p = stream + i / GroupPixels * GroupBytes;
    // A group is taken only when it lies wholly inside the range; otherwise the group function
    // would read and write past its end.
    for (; i + GroupPixels <= end; i += GroupPixels, p += GroupBytes, out += GroupPixels) {
        group(p, out);
    }
    while (i < end) *out++ = single(stream, i++);
}

// out may point to bytes or words, so one body serves both public functions.
void Bytes(const FormatInfo& info, const std::uint8_t* stream, std::uint64_t first,
           std::size_t count, auto* out) {
    if (info.channels == 1) {
        const std::uint8_t* p = stream + first;
        for (std::size_t i = 0; i < count; ++i) out[i] = p[i];
        return;
    }
    // Only RGB8 and BGR8 have more than one channel, so whatever is not RGB8 here is blue first.
    const bool redFirst = info.format == PixelFormat::RGB8;
    const std::uint8_t* p = stream + first * 3;
    for (std::size_t i = 0; i < count; ++i, p += 3, out += 3) {
        out[0] = p[redFirst ? 2 : 0];
        out[1] = p[1];
        out[2] = p[redFirst ? 0 : 2];
    }
}

}  // namespace

// Rounds a partly used last byte up: 3 pixels of 10 bits need 4 bytes. The product is not checked
// here; RangeFits limits endPixel before calling.
std::uint64_t StreamBytes(PixelFormat format, std::uint64_t endPixel) {
    const std::uint64_t bits = endPixel * Info(format).bitsPerPixel;
    return bits / 8 + (bits % 8 != 0);
}

void UnpackWords16Le(const std::uint8_t* stream, std::uint64_t first, std::size_t count,
                     std::uint16_t* out) {
    // Putting each word together from bytes makes the result independent of the machine's byte
    // order and of the stream's alignment.
    const std::uint8_t* p = stream + first * 2;
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<std::uint16_t>(p[2 * i] | p[2 * i + 1] << 8);
    }
}

void UnpackPacked10p(const std::uint8_t* stream, std::uint64_t first, std::size_t count,
                     std::uint16_t* out) {
    Grouped<4, 5>(
        stream, first, count, out,
        [](const std::uint8_t* s, std::uint64_t i) { return LsbFirstSample(s, i, 10); },
        [](const std::uint8_t* p, std::uint16_t* o) {
            // The group is 40 bits wide, so each byte is widened to 64 bits before shifting;
            // sample k then starts at bit 10 * k.
            const std::uint64_t v = std::uint64_t{p[0]} | std::uint64_t{p[1]} << 8 |
                                    std::uint64_t{p[2]} << 16 | std::uint64_t{p[3]} << 24 |
                                    std::uint64_t{p[4]} << 32;
            o[0] = static_cast<std::uint16_t>(v & 0x3FF);
            o[1] = static_cast<std::uint16_t>(v >> 10 & 0x3FF);
            o[2] = static_cast<std::uint16_t>(v >> 20 & 0x3FF);
            o[3] = static_cast<std::uint16_t>(v >> 30 & 0x3FF);
        });
}

void UnpackPacked12p(const std::uint8_t* stream, std::uint64_t first, std::size_t count,
                     std::uint16_t* out) {
    Grouped<2, 3>(
        stream, first, count, out,
        [](const std::uint8_t* s, std::uint64_t i) { return LsbFirstSample(s, i, 12); },
        [](const std::uint8_t* p, std::uint16_t* o) {
            // The middle byte gives its low nibble to the top of the first sample and its high
            // nibble to the bottom of the second: bytes BC 3A 12 give 0xABC and 0x123.
            o[0] = static_cast<std::uint16_t>(p[0] | (p[1] & 0x0F) << 8);
            o[1] = static_cast<std::uint16_t>(p[1] >> 4 | p[2] << 4);
        });
}

void UnpackPacked12Gev(const std::uint8_t* stream, std::uint64_t first, std::size_t count,
                       std::uint16_t* out) {
    // The group function must place nibbles exactly as GevSample does, or a pixel's value would
    // depend on where the range starts.
    Grouped<2, 3>(stream, first, count, out, GevSample,
                  [](const std::uint8_t* p, std::uint16_t* o) {
                      o[0] = static_cast<std::uint16_t>(p[0] << 4 | (p[1] & 0x0F));
                      o[1] = static_cast<std::uint16_t>(p[2] << 4 | p[1] >> 4);
                  });
}

namespace {

// Checks input and output before anything is written, which is what leaves out untouched on
// failure. An empty range must still start within the frame or at its end.
bool RangeFits(const FormatInfo& info, std::size_t frameSize, std::uint64_t first,
               std::size_t count, std::size_t outSize) {
    std::uint64_t end = 0;
    std::uint64_t samples = 0;
    // A wrapped end would look small and pass the size comparison below.
    if (__builtin_add_overflow(first, std::uint64_t{count}, &end)) return false;
    // 24 bits a pixel at most: an end that fits in 58 bits cannot overflow StreamBytes.
    if (end >> 58 != 0) return false;
    if (__builtin_mul_overflow(std::uint64_t{count}, std::uint64_t{info.channels}, &samples)) {
        return false;
    }
    return StreamBytes(info.format, end) <= frameSize && samples <= outSize;
}

}  // namespace

bool UnpackToWords(PixelFormat format, std::span<const std::uint8_t> frame,
                   std::uint64_t firstPixel, std::size_t count, std::span<std::uint16_t> out) {
    const FormatInfo& info = Info(format);
    if (!RangeFits(info, frame.size(), firstPixel, count, out.size())) return false;
    // Returns before any pointer is used, since empty spans may have null data.
    if (count == 0) return true;
    const std::uint8_t* s = frame.data();
    switch (info.layout) {
        case Layout::Bytes: Bytes(info, s, firstPixel, count, out.data()); break;
        case Layout::Words16Le: UnpackWords16Le(s, firstPixel, count, out.data()); break;
        case Layout::Packed10p: UnpackPacked10p(s, firstPixel, count, out.data()); break;
        case Layout::Packed12p: UnpackPacked12p(s, firstPixel, count, out.data()); break;
        case Layout::Packed12Gev: UnpackPacked12Gev(s, firstPixel, count, out.data()); break;
    }
    return true;
}

bool UnpackToBytes(PixelFormat format, std::span<const std::uint8_t> frame,
                   std::uint64_t firstPixel, std::size_t count, std::span<std::uint8_t> out) {
    const FormatInfo& info = Info(format);
    // Tested by layout: in the format table, only the 8-bit formats use Bytes.
    if (info.layout != Layout::Bytes) return false;
    if (!RangeFits(info, frame.size(), firstPixel, count, out.size())) return false;
    if (count != 0) Bytes(info, frame.data(), firstPixel, count, out.data());
    return true;
}

}  // namespace nivora::pixelformat
