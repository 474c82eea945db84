#pragma once
// Everything a viewer holds apart from its widgets. The tool windows of a viewer get
// references to these fields when they are created and read and write them directly; the
// viewer's tick consumes what they write.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/hide_request_follower.h"
#include "imagefile/image_record.h"
#include "platform/draw/raster.h"
#include "viewstate/region.h"

namespace nivora {

struct AppSettings;
struct SlotSignals;
class CStatistics;
class CoordinatesDialogs;

inline constexpr std::size_t kViewerLevelCount = 65536;

struct ViewerState {
    ViewerState();

    // The viewer's own copy: displayRatio is the current size, appliedRatio the size of the
    // last re-layout; the tick writes the region statistics into it.
    ImageRecord record;
    AppSettings* settings = nullptr;  // the process settings, read live
    const std::string* settingsPath = nullptr;
    SlotSignals* signals = nullptr;           // the slot's shared flags and positions
    std::uint8_t* relayoutRequest = nullptr;  // this slot's entry

    PixelBuffer pixels;
    // B (or mono), G, R counts, 65,536 each.
    std::array<std::vector<std::uint32_t>, 3> histograms;
    std::uint8_t histogramPending = 1;
    // Along the H line: B (or mono), G, R; along the V line: B (or mono), G, R.
    std::array<std::vector<std::uint16_t>, 6> profiles;
    std::uint32_t bits = 8;
    std::string typeText;
    std::string captionText;

    Region regionRect;
    Region lastRegion;
    Region undoRegion;
    Rect regionCanvasRect;  // right and bottom exclusive
    std::uint8_t regionOn = 0;
    std::uint8_t regionOnSeen = 0;
    std::uint8_t cornerMode = 0;
    std::uint8_t moveMode = 0;
    std::uint8_t coordinateEditMode = 0;
    std::uint8_t hLineShown = 0;
    std::uint8_t vLineShown = 0;
    std::uint8_t hLineInitialised = 0;
    std::uint8_t vLineInitialised = 0;
    std::uint16_t savedHLine = 0;
    std::uint16_t savedVLine = 0;
    std::uint16_t clickRow = 0;
    std::uint16_t clickColumn = 0;
    std::uint16_t cursorImageX = 0;
    std::uint16_t cursorImageY = 0;
    std::int32_t cursorClientX = 0;
    std::int32_t cursorClientY = 0;              // client y + 1
    std::array<std::uint16_t, 3> cursorValue{};  // mono in [0]; colour as R, G, B
    // Histogram, statistics, H profile, V profile: 4 (all) for colour, 0 for monochrome.
    std::array<std::uint32_t, 4> channelSelection{};
    Rect canvasScreenRect;  // top-left is the client origin on the screen
    Point pendingOffset;
    std::uint8_t zoomBusy = 0;
    std::uint8_t relayoutNeeded = 0;
    std::uint8_t shownOnce = 0;
    std::int32_t tickCount = 0;
    HideRequestFollower hideFollower;
    std::uint8_t middleDrag = 0;
    Point dragPoint;
    Point contextPoint;  // screen point of the last context menu
    std::int32_t rightHoldTicks = 0;
    std::int32_t markerA = 1;  // corner handle 1..4
    std::int32_t markerB = 0;  // move handle 0..4
    std::uint8_t markerAShow = 0;
    std::uint8_t markerAHide = 0;
    std::uint8_t markerBShow = 0;
    std::uint8_t markerBHide = 0;
    // A source of several frames (a multi-page TIFF): the one shown (0 first), how many, and
    // how many pages of the file were left out (another size, depth or kind). 1 and 0 for a
    // single frame.
    std::size_t pageShown = 0;
    std::size_t pageCount = 1;
    std::size_t pagesLeftOut = 0;
    CStatistics* statisticsWindow = nullptr;           // cleared by that window when it closes
    CoordinatesDialogs* coordinatesDialogs = nullptr;  // how its statistics window opens them
};

}  // namespace nivora
