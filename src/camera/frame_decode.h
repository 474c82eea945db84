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

// Fills frame's size, facts and samples (reusing its sample memory). `bytes` holds `size`
// bytes of a width x height image in pixel format `format`.
DecodeResult DecodeFrame(const std::string& format, const std::uint8_t* bytes, std::size_t size,
                         std::uint32_t width, std::uint32_t height, Frame& frame);

// "The pixel format Mono12p is not supported."
std::string UnsupportedFormatMessage(const std::string& format);

}  // namespace nivora
