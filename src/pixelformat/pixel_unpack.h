#pragma once
// Samples out of a frame's bytes, a range of pixels at a time so that callers can split a
// frame over threads. Values keep the meaning the layout gives them: a 12-bit sample is 0 to
// 4095 in its 16-bit word, never shifted up. Colour pixels come out as B, G, R, the order of
// the program's own colour samples, whichever order the stream holds them in.

#include <cstddef>
#include <cstdint>
#include <span>

#include "pixelformat/pixel_format.h"

namespace nivora::pixelformat {

// Bytes the stream must hold for pixels [0, endPixel) of the format (no overflow for any
// end a FrameBytes-checked frame can have).
std::uint64_t StreamBytes(PixelFormat format, std::uint64_t endPixel);

// Pixels [firstPixel, firstPixel + count) of the frame whose bytes start at frame.data(), into
// out (count samples, or 3 x count for colour). False, with out untouched, when frame is too
// short for the range or out too small. Any format; 8-bit samples are widened.
bool UnpackToWords(PixelFormat format, std::span<const std::uint8_t> frame,
                   std::uint64_t firstPixel, std::size_t count, std::span<std::uint16_t> out);

// The same for the 8-bit formats into bytes; false for a format of more than 8 bits.
bool UnpackToBytes(PixelFormat format, std::span<const std::uint8_t> frame,
                   std::uint64_t firstPixel, std::size_t count, std::span<std::uint8_t> out);

// The layouts themselves, unchecked: stream is the frame's first byte and must hold the range.
void UnpackWords16Le(const std::uint8_t* stream, std::uint64_t first, std::size_t count,
                     std::uint16_t* out);
void UnpackPacked10p(const std::uint8_t* stream, std::uint64_t first, std::size_t count,
                     std::uint16_t* out);
void UnpackPacked12p(const std::uint8_t* stream, std::uint64_t first, std::size_t count,
                     std::uint16_t* out);
void UnpackPacked12Gev(const std::uint8_t* stream, std::uint64_t first, std::size_t count,
                       std::uint16_t* out);

}  // namespace nivora::pixelformat
