#pragma once
// PNG files, decoded by libspng; this pair of files is the only place that sees it.
// Grey and RGB at 8 and 16 bits, grey + alpha and RGBA (the alpha skipped, as in TIFF),
// palette (colour only when a used entry is not grey, as for a palette BMP), 1, 2 and
// 4-bit grey (scaled to 8 bits, as other viewers show them), interlaced or not.

#include <cstdint>
#include <span>

#include "imagefile/byte_source.h"
#include "imagefile/frame_file.h"

namespace nivora {

// The eight signature bytes.
bool HasPngSignature(std::span<const std::uint8_t> head);

// From the IHDR chunk alone (the first 33 bytes suffice).
FrameStatus ReadPngFacts(std::span<const std::uint8_t> file, FrameFacts& facts);

// The whole file. A 16-bit file's sBIT chunk, when present, gives the valid bits. The file is
// read as the decoder goes, a block at a time, never held whole.
FrameStatus DecodePng(const ByteSource& file, DecodedFrame& frame);
FrameStatus DecodePng(std::span<const std::uint8_t> file, DecodedFrame& frame);

}  // namespace nivora
