/*
 * Keeps the facts of each pixel format in one constant table and answers lookups from it. Info
 * indexes the table directly, the searches by name and code scan it, and FrameBytes computes a
 * frame's size from the bits per pixel found there. The table is built at compile time and never
 * changes, so threads can read it without locking.
 */
#include "pixelformat/pixel_format.h"

#include <array>

namespace nivora::pixelformat {

namespace {

using P = PixelFormat;
using L = Layout;
using B = BayerOrder;

// After the layout come channels, valid bits and bits per pixel. The last two differ where samples
// are padded or a pixel has several channels: Mono12 carries 12 bits in 16, Mono12p 12 in 12, and
// RGB8 has 8 a sample but 24 a pixel.
constexpr std::array kFormats{
    FormatInfo{P::Mono8, "Mono8", 0x01080001, L::Bytes, 1, 8, 8, B::None},
    FormatInfo{P::Mono10, "Mono10", 0x01100003, L::Words16Le, 1, 10, 16, B::None},
    FormatInfo{P::Mono12, "Mono12", 0x01100005, L::Words16Le, 1, 12, 16, B::None},
    FormatInfo{P::Mono14, "Mono14", 0x01100025, L::Words16Le, 1, 14, 16, B::None},
    FormatInfo{P::Mono16, "Mono16", 0x01100007, L::Words16Le, 1, 16, 16, B::None},
    FormatInfo{P::Mono10p, "Mono10p", 0x010A0046, L::Packed10p, 1, 10, 10, B::None},
    FormatInfo{P::Mono12p, "Mono12p", 0x010C0047, L::Packed12p, 1, 12, 12, B::None},
    FormatInfo{P::Mono12Packed, "Mono12Packed", 0x010C0006, L::Packed12Gev, 1, 12, 12, B::None},
    FormatInfo{P::RGB8, "RGB8", 0x02180014, L::Bytes, 3, 8, 24, B::None},
    FormatInfo{P::BGR8, "BGR8", 0x02180015, L::Bytes, 3, 8, 24, B::None},
    FormatInfo{P::BayerRG8, "BayerRG8", 0x01080009, L::Bytes, 1, 8, 8, B::RG},
    FormatInfo{P::BayerGR8, "BayerGR8", 0x01080008, L::Bytes, 1, 8, 8, B::GR},
    FormatInfo{P::BayerGB8, "BayerGB8", 0x0108000A, L::Bytes, 1, 8, 8, B::GB},
    FormatInfo{P::BayerBG8, "BayerBG8", 0x0108000B, L::Bytes, 1, 8, 8, B::BG},
    FormatInfo{P::BayerRG10, "BayerRG10", 0x0110000D, L::Words16Le, 1, 10, 16, B::RG},
    FormatInfo{P::BayerGR10, "BayerGR10", 0x0110000C, L::Words16Le, 1, 10, 16, B::GR},
    FormatInfo{P::BayerGB10, "BayerGB10", 0x0110000E, L::Words16Le, 1, 10, 16, B::GB},
    FormatInfo{P::BayerBG10, "BayerBG10", 0x0110000F, L::Words16Le, 1, 10, 16, B::BG},
    FormatInfo{P::BayerRG12, "BayerRG12", 0x01100011, L::Words16Le, 1, 12, 16, B::RG},
    FormatInfo{P::BayerGR12, "BayerGR12", 0x01100010, L::Words16Le, 1, 12, 16, B::GR},
    FormatInfo{P::BayerGB12, "BayerGB12", 0x01100012, L::Words16Le, 1, 12, 16, B::GB},
    FormatInfo{P::BayerBG12, "BayerBG12", 0x01100013, L::Words16Le, 1, 12, 16, B::BG},
    FormatInfo{P::BayerRG16, "BayerRG16", 0x0110002F, L::Words16Le, 1, 16, 16, B::RG},
    FormatInfo{P::BayerGR16, "BayerGR16", 0x0110002E, L::Words16Le, 1, 16, 16, B::GR},
    FormatInfo{P::BayerGB16, "BayerGB16", 0x01100030, L::Words16Le, 1, 16, 16, B::GB},
    FormatInfo{P::BayerBG16, "BayerBG16", 0x01100031, L::Words16Le, 1, 16, 16, B::BG},
};

// Info() indexes the table by the enumerator, so the two must stay in the same order.
constexpr bool TableInEnumOrder() {
    // A new enumerator needs its row at the same position in the table, not merely somewhere in
    // it.
    for (std::size_t i = 0; i < kFormats.size(); ++i) {
        if (static_cast<std::size_t>(kFormats[i].format) != i) return false;
    }
    return true;
}
// Turns a misplaced row into a build error instead of wrong facts at run time.
static_assert(TableInEnumOrder());

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const FormatInfo> AllFormats() { return kFormats; }

// The index is not checked: format must be a declared enumerator, so numbers from outside should
// come through FormatByPfnc rather than a cast.
const FormatInfo& Info(PixelFormat format) { return kFormats[static_cast<std::size_t>(format)]; }

// The comparison is case-sensitive, so "mono8" finds nothing.
std::optional<PixelFormat> FormatByName(std::string_view name) {
    for (const FormatInfo& f : kFormats) {
        if (f.name == name) return f.format;
    }
    return std::nullopt;
}

std::optional<PixelFormat> FormatByPfnc(std::uint32_t pfnc) {
    for (const FormatInfo& f : kFormats) {
        if (f.pfnc == pfnc) return f.format;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> FrameBytes(PixelFormat format, std::uint64_t width,
                                        std::uint64_t height) {
    if (width == 0 || height == 0) return std::nullopt;
    std::uint64_t pixels = 0;
    std::uint64_t bits = 0;
    // Both products are checked because a wrapped one could pass for a small, plausible frame
    // size.
    if (__builtin_mul_overflow(width, height, &pixels)) return std::nullopt;
    if (__builtin_mul_overflow(pixels, std::uint64_t{Info(format).bitsPerPixel}, &bits)) {
        return std::nullopt;
    }
    // Rounds up once for the whole frame, as rows are not padded: 3 x 1 pixels of Mono10p are 30
    // bits, hence 4 bytes. Testing the remainder avoids adding 7 to bits, which could overflow.
    return bits / 8 + (bits % 8 != 0);
}

}  // namespace nivora::pixelformat
