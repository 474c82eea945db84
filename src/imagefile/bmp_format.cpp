/*
 * Decodes the two BMP headers from little-endian bytes and computes stored row lengths. Fields are
 * loaded one by one from a raw buffer, so struct padding and the machine's byte order play no
 * part. The signed height is split into a magnitude and a row order, which the readers and loaders
 * use in its place.
 */
#include "imagefile/bmp_format.h"

#include <array>

#include "imagefile/byte_order.h"

namespace nivora {

ReadStatus ReadBmpHeaders(const ByteSource& source, BmpHeaders& out) {
    std::array<std::uint8_t, kBmpHeadersSize> raw{};
    const std::size_t got = source.ReadAtZeroFilled(0, raw);
    // Goes by the count of bytes really read, because the rest of `raw` is zero-filled.
    if (got < kBmpFileHeaderSize || raw[0] != 'B' || raw[1] != 'M') return ReadStatus::BadFile;

    const std::uint8_t* p = raw.data();
    BmpHeaders h;
    h.file.bfType = LoadLe16(p);
    h.file.bfSize = LoadLe32(p + 2);
    h.file.bfReserved1 = LoadLe16(p + 6);
    h.file.bfReserved2 = LoadLe16(p + 8);
    h.file.bfOffBits = LoadLe32(p + 10);

    p += kBmpFileHeaderSize;
    h.info.biSize = LoadLe32(p);
    h.info.biWidth = static_cast<std::int32_t>(LoadLe32(p + 4));
    h.info.biHeight = static_cast<std::int32_t>(LoadLe32(p + 8));
    h.info.biPlanes = LoadLe16(p + 12);
    h.info.biBitCount = LoadLe16(p + 14);
    h.info.biCompression = LoadLe32(p + 16);
    h.info.biSizeImage = LoadLe32(p + 20);
    h.info.biXPelsPerMeter = LoadLe32(p + 24);
    h.info.biYPelsPerMeter = LoadLe32(p + 28);
    h.info.biClrUsed = LoadLe32(p + 32);
    h.info.biClrImportant = LoadLe32(p + 36);

    // The magnitude in 64 bits: -2^31 has no positive 32-bit counterpart.
    const std::int64_t height = h.info.biHeight;
    h.topDown = height < 0;
    h.height = static_cast<std::uint64_t>(height < 0 ? -height : height);
    h.infoComplete = got == kBmpHeadersSize;
    // Assigned last, so a refused file leaves `out` unchanged.
    out = h;
    return ReadStatus::Ok;
}

bool ReadBmpHeaders(const std::string& path, BmpHeaders& out) {
    auto source = FileSource::Open(path);
    return source && ReadBmpHeaders(*source, out) == ReadStatus::Ok;
}

std::uint64_t BmpRowBytes(std::uint32_t bitCount, std::uint64_t width) {
    switch (bitCount) {
        case 32: return 4 * width;
        // Each row is padded to a multiple of 4: width 5 gives 15 + 1 = 16, width 6 gives 18 + 2 =
        // 20.
        case 24: return 3 * width + width % 4;
        // The outer remainder drops the padding when none is needed: width 5 gives 8, width 8
        // stays 8.
        case 8: return width + (4 - width % 4) % 4;
        // PlanBmpPixels takes 0 as a depth it cannot read.
        default: return 0;
    }
}

}  // namespace nivora
