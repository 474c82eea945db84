/*
 * Builds the table that turns a shown grey value into a packed screen pixel, or none for plain
 * grey.
 */
#include "viewer/aids/pseudo_colour.h"

namespace nivora {

std::optional<GreyPalette> PaletteOf(PseudoColour table) {
    GreyPalette p{};
    switch (table) {
        case PseudoColour::Grey: return std::nullopt;
        case PseudoColour::Inferno:
            for (int v = 0; v < 256; ++v) p[v] = PackRgb(kInfernoTable[v]);
            return p;
        case PseudoColour::Viridis:
            for (int v = 0; v < 256; ++v) p[v] = PackRgb(kViridisTable[v]);
            return p;
        case PseudoColour::HiLo:
            for (int v = 0; v < 256; ++v) {
                const auto g = static_cast<std::uint8_t>(v);
                p[v] = PackRgb(Rgb{g, g, g});
            }
            // Written after the ramp, so just the two end values lose their grey.
            p[0] = PackRgb(Rgb{0, 0, 255});
            p[255] = PackRgb(Rgb{255, 0, 0});
            return p;
    }
    // Reached only by a value that is no enumerator; it is shown as plain grey.
    return std::nullopt;
}

}  // namespace nivora
