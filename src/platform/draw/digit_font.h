#pragma once
// A tiny bitmap font of the ten digits, 3 x 5 cells scaled by a whole factor, for numbers
// drawn over a magnified picture (the pixel loupe). Labels of windows stay controls; these
// numbers belong to the picture's cells, must sit exactly inside them at any cell size and
// are checked pixel by pixel like every other drawing of this layer.

#include <cstdint>
#include <string_view>

#include "platform/draw/raster.h"

namespace nivora {

inline constexpr std::int32_t kDigitWidth = 3;   // font cells, before scaling
inline constexpr std::int32_t kDigitHeight = 5;
inline constexpr std::int32_t kDigitGap = 1;     // between digits and between lines

// Width and height of a line of `digits` digits at a scale.
constexpr std::int32_t DigitTextWidth(std::int32_t digits, std::int32_t scale) {
    return digits <= 0 ? 0 : (digits * (kDigitWidth + kDigitGap) - kDigitGap) * scale;
}
constexpr std::int32_t DigitTextHeight(std::int32_t scale) { return kDigitHeight * scale; }

// Draws the digits of `text` (any other character leaves a blank of a digit's width) with
// the top-left of the first at canvas point `at`, clipped to the raster.
void DrawDigits(Raster& raster, Point at, std::string_view text, std::int32_t scale, Rgb ink);

}  // namespace nivora
