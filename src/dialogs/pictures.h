#pragma once
// The two pictures the dialogs show, drawn by the program itself: the warning sign of the
// error box and the product picture of the splash page and the about box.

#include <array>
#include <cstdint>
#include <vector>

namespace nivora {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // R, G, B per pixel, rows top-down

    std::array<std::uint8_t, 3> At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline constexpr int kWarningPictureWidth = 26;
inline constexpr int kWarningPictureHeight = 24;
inline constexpr int kProductPictureWidth = 376;
inline constexpr int kProductPictureHeight = 193;

// A yellow warning triangle with a dark edge and a black exclamation mark on the dialog face.
RgbPicture WarningPicture();

// Two industrial cameras with lenses on a dark background.
RgbPicture ProductPicture();

}  // namespace nivora
