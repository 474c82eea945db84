#pragma once
// PGM and PPM files, binary (P5, P6) and plain (P2, P3). A maxval up to 255 is 8-bit data; 256
// to 65535 is 16-bit data in the low bits: the samples keep their values and the valid bits
// are the bit length of maxval (rounded up to the choices 10, 12, 14, 16), so a maxval of 4095
// is 12-bit data measured from 0 to 4095.

#include <cstdint>
#include <span>

#include "imagefile/frame_file.h"

namespace nivora {

// "P2", "P3", "P5" or "P6" followed by white space.
bool HasPnmSignature(std::span<const std::uint8_t> head);

// The header; the file must hold all of its samples (binary) or at least the header (plain).
FrameStatus ReadPnmFacts(std::span<const std::uint8_t> file, FrameFacts& facts);

// The first image of the file. A sample above maxval, or a file cut short, is refused.
FrameStatus DecodePnm(std::span<const std::uint8_t> file, DecodedFrame& frame);

}  // namespace nivora
