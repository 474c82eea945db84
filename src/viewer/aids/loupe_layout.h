#pragma once
// The pixel loupe's picture: n x n image pixels around a centre pixel, each a square cell
// of the loupe's surface in the colour the viewer shows it, with its sample value(s) at
// native depth written in it (R, G and B on three lines for colour) in black or white,
// whichever stands out from the cell. The centre cell is outlined. A hot pixel's value
// is thus readable whatever the viewer's display size.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imagefile/display_image.h"
#include "platform/draw/raster.h"
#include "viewer/aids/pseudo_colour.h"
#include "viewstate/aids/saturation_marks.h"

namespace nivora {

// Grid sizes offered; the first loupe shows the middle one.
inline constexpr std::array<std::int32_t, 3> kLoupeSizes{9, 15, 31};
inline constexpr std::int32_t kDefaultLoupeSize = 15;

// Between cells and around the grid.
inline constexpr Rgb kLoupeGridColour{96, 96, 96};
// Cells beyond the image's edge.
inline constexpr Rgb kLoupeOutsideColour{240, 240, 240};
inline constexpr Rgb kLoupeDarkInk{0, 0, 0};
inline constexpr Rgb kLoupeLightInk{255, 255, 255};

// What the viewer shows, as the loupe copies it.
struct LoupeSource {
    SampleFrame frame;
    const DisplayImage* picture = nullptr;   // the canvas's 8-bit copy (stretched or not)
    const GreyPalette* palette = nullptr;    // pseudo-colour of a monochrome picture
    bool marks = false;                      // saturation marks on
    std::uint16_t top = 255;                 // the top of the valid range
};

struct LoupeCell {
    std::int32_t imageX = 0;
    std::int32_t imageY = 0;
    bool inside = false;  // the pixel is in the image
    Rect box;             // surface pixels, right and bottom exclusive
    Rgb face{};
    Rgb ink{};
    std::vector<std::string> lines;  // mono: one value; colour: R, G, B
};

struct LoupeLayout {
    std::int32_t n = 0;
    std::int32_t cellSize = 0;  // pitch of the grid, the 1-pixel grid line included
    std::int32_t textScale = 0; // 0: the cells are too small for the values
    Rect grid;                  // the whole grid on the surface
    std::vector<LoupeCell> cells;  // row by row from the top-left
    const LoupeCell& Centre() const { return cells[cells.size() / 2]; }
};

// The colour a pixel of the image shows in the viewer (before the display size's averaging).
Rgb ShownColour(const LoupeSource& source, std::int32_t x, std::int32_t y);

// n cells a side (odd) around (centreX, centreY), as large as a surface of width x height
// pixels holds, centred on it. nullopt for an even or non-positive n or a surface too small
// for cells of two pixels.
std::optional<LoupeLayout> LayoutLoupe(const LoupeSource& source, std::int32_t n,
                                       std::int32_t centreX, std::int32_t centreY,
                                       std::int32_t width, std::int32_t height);

// Paints the whole surface: background, cells, values, centre outline.
void PaintLoupe(const LoupeLayout& layout, Raster& target);

}  // namespace nivora
