#pragma once
// The summary of a TIFF's first image file directory that the readers and the writer share.

#include <array>
#include <cstdint>
#include <string>

#include "imagefile/byte_source.h"

namespace nivora {

// Data of one read tag stored away from its entry; more makes the whole read fail.
inline constexpr std::uint32_t kMaxTiffTagDataBytes = 8192;

struct TiffInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // One value x lands as (0, 0, 0, x); three as (x, y, z, 0); four in order.
    std::array<std::uint16_t, 4> bits{1, 1, 1, 1};
    std::uint16_t compression = 1;
    std::uint16_t photometric = 0;
    std::uint32_t stripOffset = 0;
    std::uint32_t rowsPerStrip = 0xFFFFFFFF;
    std::uint32_t stripByteCounts = 0;
    std::array<std::uint32_t, 2> xResolution{};
    std::array<std::uint32_t, 2> yResolution{};
    std::uint16_t resolutionUnit = 2;
    bool bigEndian = false;  // "MM"; samples of 16 bits are decoded in this order
};

// False on a wrong header, a directory or tag data outside the file, or a read tag with more
// than kMaxTiffTagDataBytes of data. On a wrong header info is unchanged.
bool ReadTiffInfo(const ByteSource& file, TiffInfo& info);
// Opens the file read-only, reads and closes it.
bool ReadTiffInfo(const std::string& path, TiffInfo& info);

// The depth the pixel readers use: the last slot for monochrome (photometric 1), the first
// for RGB (photometric 2), 0 for anything else.
std::uint32_t TiffSampleBits(const TiffInfo& info);

}  // namespace nivora
