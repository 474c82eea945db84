#pragma once
// The pixel readers of the three BMP depths the program reads (8 with its palette, 24, 32),
// with the colour test. They turn the stored rows into display rows (B, G, R bytes, top-down,
// no padding) a block at a time; bytes the file does not hold read as 0.

#include <cstdint>

#include "imagefile/byte_source.h"
#include "imagefile/display_rows.h"
#include "imagefile/read_status.h"

namespace nivora {

struct BmpPixelLayout {
    std::uint32_t offBits = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool topDown = false;
};

// Checks the sides (1..65535) and that the file holds the pixel data (pixel_plan.h).
ReadStatus PlanBmpPixels(const ByteSource& source, const BmpPixelLayout& layout,
                         std::uint16_t bitCount);

// Reads every row; sink may be null when only the colour flag is wanted. The palette of an
// 8-bit file is always 256 entries from offset 54. BadFile when the sink refuses a block.
ReadStatus ReadBmpDisplayRows(const ByteSource& source, const BmpPixelLayout& layout,
                              std::uint16_t bitCount, DisplayRowSink* sink, std::uint8_t& isColour);

}  // namespace nivora
