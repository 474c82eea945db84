#pragma once
// One imported image: where it came from, the work files made from it, its depth facts and
// the region statistics the viewer writes into its own copy. Passed by value.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/overwrite_vector.h"
#include "imagefile/sample_alignment.h"

namespace nivora {

struct ImageRecord {
    std::uint8_t slot = 0;
    std::string fileName;
    std::string sourcePath;
    std::string displayBitmapPath;
    std::string dataPath;
    std::string displayRatio = "0.5";
    std::string appliedRatio = "0.5";
    std::uint32_t tiffBitsPerSample = 0;
    std::uint8_t binData = 0;
    std::uint32_t validBits = 0;
    // Low: the valid bits are the low validBits bits of 16, the samples as the source holds them.
    SampleAlignment sampleAlignment = SampleAlignment::High;
    std::uint8_t histBinning = 0;
    std::uint32_t fileKind = 0;  // 1 BMP, 2 TIFF "II", 3 TIFF "MM"
    std::uint32_t dataKind = 0;  // 0 BMP, 2/3 TIFF copy, 4 sample file
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t isColour = 0;
    std::string pixelFormat = "Mono8";
    // A raw camera file: the frame size and format it was read with (RawSpecText), so that
    // its further frames are read the same way. Empty for every other file.
    std::string rawFrame;
    std::uint32_t bitsPerSample = 8;
    std::uint32_t bmpBitCount = 0;
    std::array<std::uint16_t, 4> statMin{};
    std::array<std::uint16_t, 4> statMax{};
    std::array<double, 4> statMean{};
    std::array<double, 4> statStd{};
};

// Whole image, rows top-down without padding; colour pixels hold B, G, R. resize(n) leaves
// the new samples unwritten (TryResize zero-fills, TryResizeForOverwrite does not).
using PixelBuffer = system::OverwriteVector<std::uint16_t>;

// Top of the value scales: from validBits for sample-file or low-bit data, from bitsPerSample
// otherwise.
std::uint32_t MaxSampleValue(const ImageRecord& record);

}  // namespace nivora
