#pragma once
// The GenICam pixel formats the program reads from camera buffers and raw frame files: their
// names, their sample facts and the bytes a frame of them takes. Names and codes follow the
// GenICam Pixel Format Naming Convention, so a camera's PixelFormat feature maps straight here.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace nivora::pixelformat {

enum class PixelFormat : std::uint8_t {
    Mono8,
    Mono10,
    Mono12,
    Mono14,
    Mono16,
    Mono10p,
    Mono12p,
    Mono12Packed,
    RGB8,
    BGR8,
    BayerRG8,
    BayerGR8,
    BayerGB8,
    BayerBG8,
    BayerRG10,
    BayerGR10,
    BayerGB10,
    BayerBG10,
    BayerRG12,
    BayerGR12,
    BayerGB12,
    BayerBG12,
    BayerRG16,
    BayerGR16,
    BayerGB16,
    BayerBG16,
};

// How the bytes of a frame hold its samples. Every layout is one continuous stream over the
// whole frame: rows are not padded, so a packed row may start inside a byte group.
enum class Layout : std::uint8_t {
    Bytes,         // one byte a sample
    Words16Le,     // one little-endian 16-bit word a sample, the value in its low bits
    Packed10p,     // 4 samples in 5 bytes, least significant bit first
    Packed12p,     // 2 samples in 3 bytes, least significant bit first
    Packed12Gev,   // 2 samples in 3 bytes: high 8 bits, both low nibbles, high 8 bits
};

// The colour filter of a Bayer mosaic, named by its top-left 2 x 2 cell read row by row.
enum class BayerOrder : std::uint8_t { None, RG, GR, GB, BG };

struct FormatInfo {
    PixelFormat format;
    std::string_view name;     // the GenICam name, e.g. "Mono12p"
    std::uint32_t pfnc;        // the GenICam code
    Layout layout;
    std::uint8_t channels;     // 1, or 3 for RGB8 / BGR8 (red first / blue first in the stream)
    std::uint8_t validBits;    // bits a sample carries: 8, 10, 12, 14 or 16
    std::uint8_t bitsPerPixel; // bits a pixel takes in the stream, all channels together
    BayerOrder bayer;
};

// Every format, in the order a user picks them from.
std::span<const FormatInfo> AllFormats();
const FormatInfo& Info(PixelFormat format);

// By GenICam name (exact, as cameras and files spell it) or by code.
std::optional<PixelFormat> FormatByName(std::string_view name);
std::optional<PixelFormat> FormatByPfnc(std::uint32_t pfnc);

// Samples of more than 8 bits unpack to 16-bit words holding the value in their low bits.
inline bool UnpacksToWords(PixelFormat format) { return Info(format).validBits > 8; }

// Bytes one frame of width x height takes; empty when zero-sized or when the count does not
// fit in 64 bits (width and height come from files and cameras, not from us).
std::optional<std::uint64_t> FrameBytes(PixelFormat format, std::uint64_t width,
                                        std::uint64_t height);

}  // namespace nivora::pixelformat
