#pragma once
// The display picture as the decoders hand it over: blocks of whole rows, 3 bytes B, G, R
// per pixel without padding, rows numbered top-down from 0. Blocks may come in any order;
// each row comes exactly once. Keeping only a block at a time is what lets a 20-megapixel
// frame become its display bitmap without holding the frame.

#include <cstddef>
#include <cstdint>

namespace nivora {

class DisplayRowSink {
public:
    virtual ~DisplayRowSink() = default;
    virtual bool Begin(std::uint32_t width, std::uint32_t height) = 0;
    // count rows from firstRow on, 3 x width bytes each.
    virtual bool Rows(std::uint32_t firstRow, std::uint32_t count, const std::uint8_t* bgr) = 0;
};

// 1 when any of the pixels has unequal B, G, R.
inline bool AnyColourPixel(const std::uint8_t* bgr, std::size_t pixels) {
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < pixels; ++i, bgr += 3)
        differ |= static_cast<std::uint32_t>((bgr[0] ^ bgr[1]) | (bgr[0] ^ bgr[2]));
    return differ != 0;
}

}  // namespace nivora
