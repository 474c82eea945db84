#include "imagefile/display_image.h"

#include <cstring>

namespace nivora {

bool DisplayImage::HasBitmap() const {
    if (width <= 0 || height <= 0 || (channels != 1 && channels != 3)) return false;
    if (stride < static_cast<std::size_t>(width) * channels) return false;
    return bytes.size() / stride >= static_cast<std::size_t>(height);
}

PictureView DisplayImage::View() const {
    if (!HasBitmap()) return PictureView{};
    return PictureView{bytes.data(), width, height, stride, bottomUp, channels};
}

void ToOneChannel(DisplayImage& image) {
    if (!image.HasBitmap() || image.channels != 3) return;
    const auto w = static_cast<std::size_t>(image.width);
    system::OverwriteVector<std::uint8_t> grey;  // every byte is written
    if (image.bottomUp) {
        // Turned top-down on the way, the rows would overwrite rows not yet read: a fresh
        // buffer.
        grey.resize(w * static_cast<std::size_t>(image.height));
        for (std::int32_t y = 0; y < image.height; ++y) {
            const std::uint8_t* in = image.Row(y);
            std::uint8_t* out = grey.data() + static_cast<std::size_t>(y) * w;
            for (std::size_t x = 0; x < w; ++x) out[x] = in[3 * x];
        }
    } else {
        // Top-down, in the same memory: a 1-byte row never overtakes the 3-byte rows still
        // to be read.
        std::uint8_t* base = image.bytes.data();
        for (std::int32_t y = 0; y < image.height; ++y) {
            const std::uint8_t* in = base + static_cast<std::size_t>(y) * image.stride;
            std::uint8_t* out = base + static_cast<std::size_t>(y) * w;
            for (std::size_t x = 0; x < w; ++x) out[x] = in[3 * x];
        }
        image.bytes.resize(w * static_cast<std::size_t>(image.height));
        grey.swap(image.bytes);
    }
    image.bytes.swap(grey);
    image.bytes.shrink_to_fit();
    image.stride = w;
    image.bottomUp = false;
    image.channels = 1;
}

}  // namespace nivora
