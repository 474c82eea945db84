#pragma once
// Checking the four typed region coordinates of the coordinates dialog: every bad value is
// reported, then the whole entry is refused; values are never clamped.

#include <cstdint>
#include <string>
#include <vector>

#include "viewstate/region.h"

namespace nivora {

struct CoordinateTexts {
    std::string left, top, right, bottom;
};

struct OrderMessage {
    std::string top, bottom;  // the two lines of the error box ("- Error", empty middle)
};

struct CoordinateCheck {
    std::vector<std::string> valueMessages;  // in the order top, bottom, left, right
    bool hasOrderMessage = false;
    OrderMessage order;
    int errors = 0;
    Region region;  // the new region when errors is 0, else the old one
};

CoordinateCheck CheckCoordinates(const CoordinateTexts& texts, const Region& current,
                                 std::int32_t width, std::int32_t height);

// "%d" of the region's four values.
CoordinateTexts CoordinateTextsOf(const Region& region);

// The region in canvas pixels after an entry: each value scaled, right and bottom included.
Rect CoordinateCanvasRect(const Region& region, const std::string& displayRatio);

std::string CoordinateTitle(std::uint8_t slot, bool ofViewer);

}  // namespace nivora
