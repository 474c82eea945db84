#pragma once
// Pixel readers of the three BMP depths the program reads, and the colour test. Samples come
// out as one 16-bit value per byte, B, G, R per pixel, without row padding. Bytes the file
// does not hold read as 0.

#include <cstdint>
#include <span>

#include "imagefile/byte_source.h"
#include "imagefile/read_status.h"

namespace nivora {

struct BmpPixelLayout {
    std::uint32_t offBits = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool topDown = false;
};

// out must hold 3 x width x height samples; the buffer ends up top-down.
ReadStatus ReadBmp32Pixels(const ByteSource& source, const BmpPixelLayout& layout,
                           std::span<std::uint16_t> out);
// Rows stay in file order (the colour test does not care about row order).
ReadStatus ReadBmp24Pixels(const ByteSource& source, const BmpPixelLayout& layout,
                           std::span<std::uint16_t> out);
// Palette of 256 entries always from offset 54; the buffer ends up top-down.
ReadStatus ReadBmp8Pixels(const ByteSource& source, const BmpPixelLayout& layout,
                          std::span<std::uint16_t> out);

// 1 when any pixel's three samples differ, else 0.
std::uint8_t IsColourSamples(std::span<const std::uint16_t> bgr);

}  // namespace nivora
