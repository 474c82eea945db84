#pragma once
// Writing a region image: the TIFF writer and SaveImage, which picks the writer and scales
// the samples to the file's depth.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nivora {

struct SaveImageHeader {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t isColour = 0;
    std::uint32_t bitsPerSample = 0;  // significant bits of the samples: 8, 10, 12, 14, 16
};

struct SaveImageData {
    std::vector<std::uint16_t> samples;  // top-down; B, G, R per pixel for colour
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t isColour = 0;
    std::uint8_t asTiff = 0;  // 1 TIFF, 0 BMP
};

// Little-endian single-strip TIFF with fileBits 8 or 16 per sample; samples scaled up from
// header.bitsPerSample to the top bits. False when the file cannot be written.
bool WriteTiff(const std::string& path, std::span<const std::uint16_t> samples,
               const SaveImageHeader& header, std::uint32_t fileBits);

// False for an unsupported depth, samples that do not match the size, or a failed write.
bool SaveImage(const SaveImageHeader& header, const SaveImageData& data, const std::string& path);

}  // namespace nivora
