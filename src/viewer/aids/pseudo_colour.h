#pragma once
// Pseudo-colour for monochrome images: the grey value a pixel shows (after the contrast
// stretch, after the averaging of the display size) looked up in a colour table. Faint
// gradients and small steps are easier to see in a perceptually ordered map than in grey.
// Grey is the plain picture: no table at all, so nothing about it changes.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/draw/raster.h"

namespace nivora {

enum class PseudoColour : std::uint8_t {
    Grey,
    Inferno,
    Viridis,
    // Grey, with 0 shown blue and 255 shown red: the ends of what the screen shows, whatever
    // the samples are (with the stretch on, the ends of the stretched range).
    HiLo,
};

extern const std::array<Rgb, 256> kInfernoTable;
extern const std::array<Rgb, 256> kViridisTable;

// The 256 screen pixels (0xFFRRGGBB, as the raster holds them) that shown grey values 0 to 255
// become; nullopt for Grey.
using GreyPalette = std::array<std::uint32_t, 256>;
std::optional<GreyPalette> PaletteOf(PseudoColour table);

}  // namespace nivora
