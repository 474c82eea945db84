#pragma once
// The pixel readers of the three BMP depths the program reads (8 with its palette, 24, 32),
// with the colour test. They turn the stored rows into display rows (B, G, R bytes, top-down,
// no padding) a block at a time.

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
    // 8 bits: the palette follows the info header, whatever its size, and holds biClrUsed
    // entries (256 when 0); an index past them makes the file bad.
    std::uint64_t paletteOffset = 54;
    std::uint32_t paletteEntries = 256;
};

// Checks the sides (1..65535), that the pixel data starts after the headers (and the
// palette), that the file holds every row, and, for 8 bits, that it holds the palette.
ReadStatus PlanBmpPixels(const ByteSource& source, const BmpPixelLayout& layout,
                         std::uint16_t bitCount);

// Reads every row; sink may be null when only the colour flag is wanted. BadFile when the
// sink refuses a block.
ReadStatus ReadBmpDisplayRows(const ByteSource& source, const BmpPixelLayout& layout,
                              std::uint16_t bitCount, DisplayRowSink* sink, std::uint8_t& isColour);

}  // namespace nivora
