#pragma once
// The display bitmap as the canvas holds it in memory, the only full-size 8-bit copy of the
// image: B, G, R bytes per pixel for a colour image, one byte per pixel for a monochrome one
// (whose three channels are equal anyway; the file on disk stays 24-bit), rows `stride`
// bytes apart, bottom-up as in the BMP file or top-down. Move-only, so the picture is never
// copied by accident.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/system/overwrite_vector.h"
#include "platform/draw/raster.h"

namespace nivora {

struct DisplayImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::size_t stride = 0;
    bool bottomUp = true;
    std::uint32_t channels = 3;  // 3 (B, G, R) or 1 (grey)
    system::OverwriteVector<std::uint8_t> bytes;  // resize(n) leaves the new bytes unwritten

    DisplayImage() = default;
    DisplayImage(DisplayImage&&) noexcept = default;
    DisplayImage& operator=(DisplayImage&&) noexcept = default;
    DisplayImage(const DisplayImage&) = delete;
    DisplayImage& operator=(const DisplayImage&) = delete;

    // A bitmap is held: positive size, 1 or 3 channels and enough bytes for every row.
    bool HasBitmap() const;
    PictureView View() const;
    // Row y counted from the top.
    std::uint8_t* Row(std::int32_t y) {
        const auto stored = static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
        return bytes.data() + stored * stride;
    }
};

// A 3-channel picture of a monochrome image (B, G and R equal) becomes a 1-channel one from
// its blue bytes, top-down, its memory shrunk to the new size. Any other picture stays.
void ToOneChannel(DisplayImage& image);

}  // namespace nivora
