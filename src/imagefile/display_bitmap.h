#pragma once
// Source image to display bitmap (a 24-bit BMP the canvas paints).

#include <cstdint>
#include <string>

#include "imagefile/byte_source.h"
#include "imagefile/conversion_result.h"
#include "imagefile/display_image.h"
#include "imagefile/display_rows.h"

namespace nivora {

// What decoding a source for its display bitmap found.
struct DisplayFacts {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t isColour = 0;
    std::uint32_t bitCount = 0;  // BMP: biBitCount as read
};

// The decoding stages of the two conversions, from bytes in memory or a file: the display
// rows go to sink (may be null: the facts only).
ConvertResult DecodeBmpForDisplay(const ByteSource& source, DisplayRowSink* sink,
                                  DisplayFacts& facts);
// Rows hold the samples' display values (the top 8 bits; with lowValidBits N given, of 16-bit
// low-bit data the top 8 of its N bits).
// JudgeTiffForDisplay gives the result DecodeTiffForDisplay would give, without the pixels.
ConvertResult DecodeTiffForDisplay(const ByteSource& source, DisplayRowSink* sink,
                                   DisplayFacts& facts, std::uint32_t lowValidBits = 0);
ConvertResult JudgeTiffForDisplay(const ByteSource& source);
// The checks of JudgeTiffForDisplay short of decoding compressed pieces, for a caller that
// decodes them itself.
ConvertResult JudgeTiffLayoutForDisplay(const ByteSource& source);

// 24-bit sources are copied byte for byte; 8- and 32-bit sources are written with WriteBmp24.
// With keep given, the picture also comes back in memory on success (one channel for a
// monochrome image), as LoadDisplayImage would read it from the file. A display bitmap that
// cannot be written gives NotSupported, and *writeError the errno.
ConvertResult BmpToDisplayBitmap(const std::string& sourcePath,
                                 const std::string& displayBitmapPath, std::uint8_t& isColour,
                                 std::uint32_t& bitCount, DisplayImage* keep = nullptr,
                                 int* writeError = nullptr);

// The pictures the two conversions keep, made in memory only (no file is written).
ConvertResult BmpToDisplayImage(const ByteSource& source, DisplayImage& image, DisplayFacts& facts);
ConvertResult TiffToDisplayImage(const ByteSource& source, DisplayImage& image,
                                 DisplayFacts& facts, std::uint32_t lowValidBits = 0);

// Top 8 bits of each sample, written with WriteBmp24; keep and writeError as for
// BmpToDisplayBitmap.
ConvertResult TiffToDisplayBitmap(const std::string& sourcePath,
                                  const std::string& displayBitmapPath, std::uint8_t& isColour,
                                  DisplayImage* keep = nullptr, int* writeError = nullptr,
                                  std::uint32_t lowValidBits = 0);

}  // namespace nivora
