/*
 * Draws numbers by filling one square for each set bit of a constant glyph table, moving left to
 * right through the text. It does no clipping of its own and passes each square to the raster
 * whole.
 */
#include "platform/draw/digit_font.h"

namespace nivora {

namespace {

// Rows top to bottom, three bits each, the leftmost column in the highest bit.
constexpr std::uint8_t kGlyphs[10][kDigitHeight] = {
    {7, 5, 5, 5, 7},  // 0
    {2, 6, 2, 2, 7},  // 1
    {7, 1, 7, 4, 7},  // 2
    {7, 1, 7, 1, 7},  // 3
    {5, 5, 7, 1, 1},  // 4
    {7, 4, 7, 1, 7},  // 5
    {7, 4, 7, 5, 7},  // 6
    {7, 1, 1, 1, 1},  // 7
    {7, 5, 7, 5, 7},  // 8
    {7, 5, 7, 1, 7},  // 9
};

}  // namespace

void DrawDigits(Raster& raster, Point at, std::string_view text, std::int32_t scale, Rgb ink) {
    if (scale <= 0) return;
    std::int32_t x = at.x;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            const std::uint8_t* glyph = kGlyphs[c - '0'];
            for (std::int32_t row = 0; row < kDigitHeight; ++row) {
                for (std::int32_t col = 0; col < kDigitWidth; ++col) {
                    // Column 0 is bit 2, so a row value of 6 fills the left and middle cells.
                    if ((glyph[row] >> (kDigitWidth - 1 - col) & 1) == 0) continue;
                    const std::int32_t px = x + col * scale;
                    const std::int32_t py = at.y + row * scale;
                    raster.FillRect(Rect{px, py, px + scale, py + scale}, ink);
                }
            }
        }
        // Runs for characters without a glyph too, which is what leaves their blank. At scale 2 a
        // step is 8 pixels.
        x += (kDigitWidth + kDigitGap) * scale;
    }
}

}  // namespace nivora
