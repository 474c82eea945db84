#pragma once
// The statistics window's readout, texts and button looks, free of any window.

#include <cstdint>
#include <optional>
#include <string>

#include "imagefile/image_record.h"
#include "platform/ui/button_look.h"

namespace nivora {

struct ImagePixel {
    std::int32_t column = 0, row = 0;
    bool inside = false;
};
// Canvas pixel to image pixel at ratio r; up to one image pixel beyond an edge still reads
// the edge pixel and counts as inside.
ImagePixel ClientToImagePixel(std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, double r);

struct ReadoutTexts {
    std::string location, value1, value2, value3;
};
// cursorValue holds R, G, B for colour (mono in the first).
ReadoutTexts ReadoutTextsFor(const ImagePixel& p, bool isColour,
                             const std::uint16_t cursorValue[3]);

struct StatisticsTexts {
    std::string maximum, minimum, mean, stdDev;  // "%d", "%d", "%4.3f", "%4.3f"
};
// Nothing for a selection outside 0..4 (the texts then stay as they are).
std::optional<StatisticsTexts> StatisticsTextsFor(const ImageRecord& record,
                                                  std::uint32_t selection);

std::string StatisticsTitle(std::uint8_t slot);
std::string ImageSizeLine(std::uint32_t width, std::uint32_t height);
std::string RegionSizeLine(std::int32_t left, std::int32_t top, std::int32_t right,
                           std::int32_t bottom);
std::string DisplaySizeLine(const std::string& displayRatio);
std::string FormatLine(const std::string& typeText);

// The region in canvas pixels at the ratio text: right and bottom exclusive.
struct CanvasRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const CanvasRect&) const = default;
};
CanvasRect RegionCanvasRectAtOpening(std::int32_t left, std::int32_t top, std::int32_t right,
                                     std::int32_t bottom, const std::string& displayRatio);

// The region, corner, move and H-V buttons and the region size line, from the region's
// editing state: CORNER, MOVE and H-V are unavailable while the region is off.
struct StatisticsLooks {
    const char* regionCaption;
    ButtonLook region;
    ButtonLook corner;
    ButtonLook move;
    const char* coordinatesCaption;
    ButtonLook coordinates;
    bool regionSizeEnabled;
};
StatisticsLooks StatisticsLooksOf(bool regionOn, bool cornerMode, bool moveMode,
                                  bool coordinateDialogOpen);

struct ChannelButton {
    const char* caption;
    ButtonLook look;
};
// "R", "G", "B" or "RGB" with its look, for a selection of 1..4.
ChannelButton StatisticsChannelButton(std::uint32_t selection);

}  // namespace nivora
