#pragma once
// The two BMP headers as read from a file, and the size facts derived from them.

#include <cstdint>
#include <string>

#include "imagefile/byte_source.h"
#include "imagefile/read_status.h"

namespace nivora {

inline constexpr std::uint32_t kBmpFileHeaderSize = 14;
inline constexpr std::uint32_t kBmpInfoHeaderSize = 40;
inline constexpr std::uint32_t kBmpHeadersSize = kBmpFileHeaderSize + kBmpInfoHeaderSize;  // 54
// Where the palette of the 8-bit files we write lies: after a 40-byte info header. Files we
// read may have larger headers, and their palette follows those.
inline constexpr std::uint32_t kBmpPaletteOffset = kBmpHeadersSize;
inline constexpr std::uint32_t kBmpPaletteEntries = 256;

struct BmpFileHeader {
    std::uint16_t bfType = 0;  // "BM" as read little-endian: 0x4D42
    std::uint32_t bfSize = 0;
    std::uint16_t bfReserved1 = 0;
    std::uint16_t bfReserved2 = 0;
    std::uint32_t bfOffBits = 0;
};

struct BmpInfoHeader {
    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::uint32_t biXPelsPerMeter = 0;
    std::uint32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};

struct BmpHeaders {
    BmpFileHeader file;
    BmpInfoHeader info;
    // |biHeight| (2^31 for the most negative height, hence 64 bits) and the row order.
    std::uint64_t height = 0;
    bool topDown = false;
    bool infoComplete = false;  // all 40 bytes of the info header were present
};

// Reads both headers. BadFile when the file header is short or does not start with "BM";
// a short info header still gives Ok with infoComplete false (missing bytes read as 0).
ReadStatus ReadBmpHeaders(const ByteSource& source, BmpHeaders& out);
// Path form for the import's size query: false when the file cannot be opened or the
// file header is not valid.
bool ReadBmpHeaders(const std::string& path, BmpHeaders& out);

// Bytes per stored row: 3w + w mod 4 for 24 bits, w padded to 4 for 8 bits, 4w for 32 bits.
std::uint64_t BmpRowBytes(std::uint32_t bitCount, std::uint64_t width);

}  // namespace nivora
