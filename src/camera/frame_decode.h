#pragma once
// A camera buffer (its pixel format's bytes) into a Frame at native depth.

#include <cstddef>
#include <cstdint>
#include <string>

#include "camera/frame.h"

namespace nivora {

enum class DecodeResult { Ok, UnsupportedFormat, ShortBuffer };

// The formats a viewer can show, by their GenICam names.
bool IsSupportedPixelFormat(const std::string& name);

// The facts (size, channels, depth, valid bits, format) of a frame of this format and size,
// without samples; false for a format that is not supported.
bool DescribeFrame(const std::string& format, std::uint32_t width, std::uint32_t height,
                   Frame& frame);

// Fills frame's size, facts and samples (reusing its sample memory). `bytes` holds `size`
// bytes of a width x height image in pixel format `format`.
DecodeResult DecodeFrame(const std::string& format, const std::uint8_t* bytes, std::size_t size,
                         std::uint32_t width, std::uint32_t height, Frame& frame);

// "The pixel format Mono12p is not supported."
std::string UnsupportedFormatMessage(const std::string& format);

}  // namespace nivora
