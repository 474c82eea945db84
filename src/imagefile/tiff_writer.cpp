/*
 * Writes 16-bit samples as an uncompressed little-endian TIFF with one directory, grey or RGB, at
 * 8 or 16 bits a sample. WriteTiff checks the request, takes the offsets from LayoutFor, writes
 * the head BuildHead makes in one piece and then streams the pixels block by block as a single
 * strip. All offsets and the strip size are known before the first write, so the output is written
 * strictly forward and nothing is patched afterwards.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "imagefile/byte_order.h"
#include "imagefile/file_output.h"
#include "imagefile/image_save.h"
#include "imagefile/pixel_plan.h"
#include "imagefile/tiff_tags.h"

namespace nivora {
namespace {

constexpr std::uint32_t kIfdOffset = 8;
// Must equal the number of PutEntry calls in BuildHead: the count is stored in the file, and every
// offset behind the directory is derived from it.
constexpr std::uint32_t kEntryCount = 12;
// The directory is a 2-byte entry count, 12 bytes an entry and a 4-byte offset of the next
// directory: 8 + 2 + 144 + 4.
constexpr std::uint32_t kAfterIfd = kIfdOffset + 2 + 12 * kEntryCount + 4;  // 158

struct TiffLayout {
    bool colour = false;
    // Stays 0 for grey, whose single bit depth fits in the directory entry itself.
    std::uint32_t bitsOffset = 0;
    std::uint32_t xResOffset = 0;
    std::uint32_t yResOffset = 0;
    std::uint32_t dataOffset = 0;
};

// Places the values too large for an entry right behind the directory. Colour has three 16-bit
// depths at 158 (6 bytes), then two 8-byte rationals at 164 and 172; grey has only the rationals,
// at 158 and 166. The offsets are all even, as TIFF requires.
TiffLayout LayoutFor(bool colour) {
    if (colour) return {true, kAfterIfd, kAfterIfd + 6, kAfterIfd + 14, kAfterIfd + 22};  // 180
    return {false, 0, kAfterIfd, kAfterIfd + 8, kAfterIfd + 16};                          // 174
}

// Moves p on by one entry, so successive calls fill the directory. TIFF wants entries in ascending
// tag order, so a new call belongs at its tag's place, not at the end.
void PutEntry(std::uint8_t*& p, std::uint16_t tag, std::uint16_t type, std::uint32_t count,
              std::uint32_t value) {
    StoreLe16(p, tag);
    StoreLe16(p + 2, type);
    StoreLe32(p + 4, count);
    // A SHORT value sits in the first two bytes of the field.
    StoreLe32(p + 8, value);
    p += 12;
}

std::vector<std::uint8_t> BuildHead(const TiffLayout& l, std::uint32_t width, std::uint32_t height,
                                    std::uint32_t fileBits, std::uint32_t dataBytes) {
    // Sized to dataOffset exactly, so the first pixel byte written after the head lands where the
    // strip offset points.
    std::vector<std::uint8_t> head(l.dataOffset, 0);
    std::uint8_t* p = head.data();
    p[0] = 'I';
    p[1] = 'I';
    StoreLe16(p + 2, 42);
    StoreLe32(p + 4, kIfdOffset);
    p += kIfdOffset;
    StoreLe16(p, kEntryCount);
    p += 2;
    PutEntry(p, tiff::kImageWidth, tiff::kLong, 1, width);
    PutEntry(p, tiff::kImageLength, tiff::kLong, 1, height);
    // Three SHORTs need 6 bytes and the value field has 4, so colour stores an offset here and
    // grey the depth itself.
    PutEntry(p, tiff::kBitsPerSample, tiff::kShort, l.colour ? 3 : 1,
             l.colour ? l.bitsOffset : fileBits);
    PutEntry(p, tiff::kCompression, tiff::kShort, 1, tiff::kNoCompression);
    PutEntry(p, tiff::kPhotometric, tiff::kShort, 1, l.colour ? tiff::kRgb : tiff::kMinIsBlack);
    PutEntry(p, tiff::kStripOffsets, tiff::kLong, 1, l.dataOffset);
    PutEntry(p, tiff::kSamplesPerPixel, tiff::kShort, 1, l.colour ? 3 : 1);
    // The largest value means that all rows are in one strip, which is why one offset and one byte
    // count are enough.
    PutEntry(p, tiff::kRowsPerStrip, tiff::kLong, 1, 0xFFFFFFFF);
    PutEntry(p, tiff::kStripByteCounts, tiff::kLong, 1, dataBytes);
    PutEntry(p, tiff::kXResolution, tiff::kRational, 1, l.xResOffset);
    PutEntry(p, tiff::kYResolution, tiff::kRational, 1, l.yResOffset);
    PutEntry(p, tiff::kResolutionUnit, tiff::kShort, 1, 1);  // no absolute unit
    StoreLe32(p, 0);                                         // no next directory
    if (l.colour) {
        for (int i = 0; i < 3; ++i) StoreLe16(head.data() + l.bitsOffset + 2 * i, fileBits);
    }
    // Both resolutions are 1/1, which with no unit states only that pixels are square.
    for (std::uint32_t at : {l.xResOffset, l.yResOffset}) {
        StoreLe32(head.data() + at, 1);
        StoreLe32(head.data() + at + 4, 1);
    }
    return head;
}

// The left shift that moves a sample's top bit to bit 15, so that a 12-bit 4095 becomes 65520 in a
// 16-bit file. Depths not listed, 16 among them, are stored as they are.
std::uint32_t UpShift(std::uint32_t bitsPerSample) {
    switch (bitsPerSample) {
        case 8: return 8;
        case 10: return 6;
        case 12: return 4;
        case 14: return 2;
        default: return 0;
    }
}

}  // namespace

bool WriteTiff(const std::string& path, std::span<const std::uint16_t> samples,
               const SaveImageHeader& header, std::uint32_t fileBits) {
    if (fileBits != 8 && fileBits != 16) return false;
    if (header.width == 0 || header.height == 0) return false;
    const bool colour = header.isColour != 0;
    // Widened before multiplying: 70000 x 70000 pixels already exceed 32 bits.
    const std::uint64_t count = std::uint64_t{header.width} * header.height * (colour ? 3 : 1);
    if (samples.size() < count) return false;
    const TiffLayout layout = LayoutFor(colour);
    const std::uint64_t dataBytes = count * fileBits / 8;
    // This bound also makes the cast of dataBytes to 32 bits below lossless.
    if (dataBytes + layout.dataOffset > 0xFFFFFFFFu) return false;  // offsets are 32 bits

    auto sink = FileSink::Create(path, system::UserFileKind());
    if (!sink) return false;
    if (!sink->Write(BuildHead(layout, header.width, header.height, fileBits,
                               static_cast<std::uint32_t>(dataBytes))))
        return false;

    const std::uint32_t shift = UpShift(header.bitsPerSample);
    const std::size_t bytesPerSample = fileBits / 8;
    // A multiple of 3 samples, so each colour block starts on a pixel and i % 3 below is the
    // channel. At 2 bytes a sample, a block takes at most kBlockBytes.
    const std::size_t perBlock = static_cast<std::size_t>(
        std::min<std::uint64_t>(3 * (kBlockBytes / 6), count));  // whole pixels
    std::vector<std::uint8_t> block(perBlock * bytesPerSample);
    for (std::uint64_t first = 0; first < count; first += perBlock) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(perBlock, count - first));
        const std::uint16_t* src = samples.data() + first;
        std::uint8_t* dst = block.data();
        for (std::size_t i = 0; i < n; ++i) {
            // The file holds R, G, B; the buffer B, G, R.
            std::size_t at = i;
            // Mirrors the index within its pixel: 3, 4, 5 read 5, 4, 3.
            if (colour) at = i - i % 3 + (2 - i % 3);
            const std::uint16_t v = src[at];
            if (fileBits == 8) {
                dst[i] = static_cast<std::uint8_t>(v);
            } else {
                StoreLe16(dst + 2 * i, static_cast<std::uint16_t>(v << shift));
            }
        }
        if (!sink->Write({block.data(), n * bytesPerSample})) return false;
    }
    // The result of Close counts too: a file is reported as written only when closing succeeded.
    return sink->Close();
}

}  // namespace nivora
