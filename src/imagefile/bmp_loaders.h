#pragma once
// The viewer's loaders of a display bitmap (always 24 bits) into its PixelBuffer, top-down.
// width and height come from the record. Nothing is loaded when the file cannot be opened,
// its file header is invalid or the buffer is too small; bytes past the end read as 0.

#include <cstdint>
#include <string>

#include "imagefile/image_record.h"

namespace nivora {

// Three samples B, G, R per pixel.
void LoadBmpColour(const std::string& path, PixelBuffer& buffer, std::uint32_t width,
                   std::uint32_t height);
// The blue byte of each pixel.
void LoadBmpMono(const std::string& path, PixelBuffer& buffer, std::uint32_t width,
                 std::uint32_t height);

}  // namespace nivora
