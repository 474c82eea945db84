#pragma once
// Painting of the image canvas: the display bitmap scaled to the display ratio, the two
// profile lines, the region (tinted surround or outline) and one handle marker, drawn into
// a raster that covers the exposed part of the canvas. The canvas window holds a
// CanvasState, sets it from the viewer and calls PaintCanvas from its paint handler.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "imagefile/display_image.h"
#include "platform/draw/raster.h"
#include "viewer/aids/pseudo_colour.h"
#include "viewstate/aids/saturation_marks.h"
#include "viewstate/region.h"

namespace nivora {

// Colour indices of the canvas styles.
enum : std::int32_t {
    kCanvasGreen = 0,
    kCanvasRed = 1,
    kCanvasGray = 2,
    kCanvasWhite = 3,  // markers only
};

// Constant source alpha of the region tint (of 255).
constexpr std::uint8_t kTintAlpha = 70;
// What the canvas shows where there is no picture (beyond the display size, or before a
// bitmap is loaded): the dialog face colour.
constexpr Rgb kCanvasBackground{240, 240, 240};

struct CanvasState {
    DisplayImage image;
    double ratio = 1.0;
    std::uint8_t hLineVisible = 0;
    std::uint8_t vLineVisible = 0;
    std::int32_t hLineRow = 0;
    std::int32_t vLineColumn = 0;
    Region region;       // image pixels, inclusive
    Rect regionDisplay;  // canvas pixels, right and bottom exclusive
    std::uint8_t overlayOn = 0;
    std::uint8_t borderIsLine = 0;
    std::int32_t lineColour = kCanvasRed;
    std::int32_t borderColour = kCanvasGreen;
    std::int32_t markerColour = kCanvasWhite;
    std::uint8_t handleShown = 0;
    std::int32_t handleIndex = 0;
    // Viewing aids, owned by the viewer; none in a new viewer, and without them the picture
    // is painted exactly as it was. The colour table applies to a 1-channel picture; the
    // marks go over the picture, under the lines and the region.
    const GreyPalette* palette = nullptr;
    const SaturationMarks* marks = nullptr;
};

// Pen and tint colours by colour index; an index outside the table takes the table's
// "any other" entry.
Rgb LinePenColour(std::int32_t index);
Rgb OutlinePenColour(std::int32_t index);  // borderIsLine = 1
Rgb TintColour(std::int32_t index);        // borderIsLine = 0
Rgb MarkerPenColour(std::int32_t index);

// Style readings from the setting texts, compared exactly.
// LINE_COLOR: "GREEN" 0, "RED" 1, "GRAY" 2; any other text keeps RED.
std::int32_t LineColourFromSetting(std::string_view lineColorText);
// BDR_COLOR: "GREEN" 0, "RED" 1, "GRAY" 2; any other text takes the line colour's index.
std::int32_t BorderColourFromSetting(std::string_view bdrColorText, std::int32_t lineColour);
// BDR_TYPE: 1 for "LINE", 0 for any other text.
std::uint8_t BorderIsLineFromSetting(std::string_view bdrTypeText);
// MARK_COLOR: "GREEN" 0, "RED" 1, "GRAY" 2, "WHITE" 3; any other text takes the border
// colour's index.
std::int32_t MarkerColourFromSetting(std::string_view markColorText, std::int32_t borderColour);

// All four readings at once into the state.
void ApplyCanvasStyles(CanvasState& state, std::string_view lineColorText,
                       std::string_view bdrColorText, std::string_view bdrTypeText,
                       std::string_view markColorText);

// "Set the region for a ratio": ratio, region and regionDisplay (each edge truncated,
// right and bottom taken one past the inclusive edge).
void SetCanvasRegion(CanvasState& state, const Region& region, double ratio);

// Display size: truncate(image size x ratio) per side; 0 x 0 without a bitmap.
Point CanvasDisplaySize(const CanvasState& state);

// Paints the part of the canvas that `target` covers (its origin and size in canvas
// pixels). clientWidth x clientHeight is the whole client area of the canvas, which
// decides how much of the picture is stretched and where the tint reaches. Every pixel of
// the target is painted: kCanvasBackground where the picture does not reach; without a
// bitmap nothing else is drawn.
void PaintCanvas(const CanvasState& state, std::int32_t clientWidth, std::int32_t clientHeight,
                 Raster& target);

}  // namespace nivora
