#pragma once
// The sample file of a 16-bit TIFF: its samples reduced to their valid bits, little-endian
// 16-bit values, B, G, R per pixel for colour, no header.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "imagefile/byte_source.h"
#include "imagefile/checked_alloc.h"

namespace nivora {

// The reading stage of WriteSampleFile: every 16-bit sample (B, G, R per pixel unless the
// file is monochrome), strictly: false when the file is not an uncompressed 16-bit TIFF or
// ends before its last sample.
bool ReadSampleFileSamples(const ByteSource& file, HeapArray<std::uint16_t>& samples);

// 8, 10, 12 or 16 valid bits by the low bits every sample shares with the first one.
std::uint32_t DetectValidBits(std::span<const std::uint16_t> samples);

// 2^(16 - validBits) for 8, 10, 12, 14, 16.
std::uint32_t ValidBitsDivisor(std::uint32_t validBits);

// With automatic set, validBits comes back as detected; otherwise it is used as given (a value
// other than 8, 10, 12, 14 or 16 is taken as 16 and comes back as 16).
bool WriteSampleFile(const std::string& sourcePath, const std::string& sampleFilePath,
                     bool automatic, std::uint32_t& validBits);

}  // namespace nivora
