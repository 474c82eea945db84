// The loupe's digits: each glyph lands on exactly its cells at any scale, clipped to the
// raster, with blanks for characters the font does not have.
#include <gtest/gtest.h>

#include <string>

#include "core/draw/raster_patterns.h"
#include "platform/draw/digit_font.h"

namespace nivora {
namespace {

using testing_support::MakeRaster;

// '#' where the raster holds ink, '.' elsewhere.
std::string Picture(const Raster& r, Rgb ink) {
    std::string s;
    for (int y = r.Origin().y; y < r.Origin().y + r.Height(); ++y) {
        for (int x = r.Origin().x; x < r.Origin().x + r.Width(); ++x) s += r.Pixel(x, y) == ink ? '#' : '.';
        s += '\n';
    }
    return s;
}

constexpr Rgb kInk{255, 255, 0};

TEST(DigitFontTest, GlyphsScaleByWholeCells) {
    Raster r = MakeRaster(13, 6);
    DrawDigits(r, {1, 0}, "40", 1, kInk);
    DrawDigits(r, {9, 0}, "7", 1, kInk);
    EXPECT_EQ(Picture(r, kInk),
              ".#.#.###.###.\n"
              ".#.#.#.#...#.\n"
              ".###.#.#...#.\n"
              "...#.#.#...#.\n"
              "...#.###...#.\n"
              ".............\n");
    Raster big = MakeRaster(6, 10);
    DrawDigits(big, {0, 0}, "1", 2, kInk);
    EXPECT_EQ(Picture(big, kInk),
              "..##..\n..##..\n####..\n####..\n..##..\n..##..\n..##..\n..##..\n######\n######\n");
    EXPECT_EQ(DigitTextWidth(5, 1), 19);
    EXPECT_EQ(DigitTextWidth(3, 2), 22);
    EXPECT_EQ(DigitTextHeight(3), 15);
}

TEST(DigitFontTest, ClippedAtTheEdgesAndBlankForOtherCharacters) {
    Raster r = MakeRaster(4, 3, {10, 10});
    DrawDigits(r, {8, 8}, "8-8", 1, kInk);  // from two pixels above and left of the raster
    EXPECT_EQ(Picture(r, kInk), "#...\n#...\n#...\n");
}

}  // namespace
}  // namespace nivora
