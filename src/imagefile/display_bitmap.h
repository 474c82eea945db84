#pragma once
// Source image to display bitmap (a 24-bit BMP the canvas paints).

#include <cstdint>
#include <string>

#include "imagefile/byte_source.h"
#include "imagefile/checked_alloc.h"
#include "imagefile/conversion_result.h"

namespace nivora {

// A source decoded for its display bitmap: 3 samples per pixel, B, G, R, top-down (a 24-bit
// BMP keeps its file's row order: its display bitmap is the file itself).
struct DecodedDisplayImage {
    HeapArray<std::uint16_t> samples;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t isColour = 0;
    std::uint32_t bitCount = 0;  // BMP: biBitCount as read
};

// The decoding stages of the two conversions, from bytes in memory or a file.
ConvertResult DecodeBmpForDisplay(const ByteSource& source, DecodedDisplayImage& out);
// Samples already mapped to their display values (0..255).
ConvertResult DecodeTiffForDisplay(const ByteSource& source, DecodedDisplayImage& out);

// 24-bit sources are copied byte for byte; 8- and 32-bit sources are written with WriteBmp24.
ConvertResult BmpToDisplayBitmap(const std::string& sourcePath,
                                 const std::string& displayBitmapPath, std::uint8_t& isColour,
                                 std::uint32_t& bitCount);

// Top 8 bits of each sample, written with WriteBmp24.
ConvertResult TiffToDisplayBitmap(const std::string& sourcePath,
                                  const std::string& displayBitmapPath, std::uint8_t& isColour);

}  // namespace nivora
