#pragma once
// Source image to display bitmap (a 24-bit BMP the canvas paints).

#include <cstdint>
#include <string>

#include "imagefile/conversion_result.h"

namespace nivora {

// 24-bit sources are copied byte for byte; 8- and 32-bit sources are written with WriteBmp24.
ConvertResult BmpToDisplayBitmap(const std::string& sourcePath,
                                 const std::string& displayBitmapPath, std::uint8_t& isColour,
                                 std::uint32_t& bitCount);

// Top 8 bits of each sample, written with WriteBmp24.
ConvertResult TiffToDisplayBitmap(const std::string& sourcePath,
                                  const std::string& displayBitmapPath, std::uint8_t& isColour);

}  // namespace nivora
