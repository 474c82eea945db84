#pragma once
// The region of interest and the two profile lines of a viewer: the default region, the
// handle picked by a right click, what a left click does to the lines and to the region,
// where a line goes when its profile window opens, the rules that keep lines in place, and
// the one-step region history behind Undo Last Change.

#include <cstdint>

#include "platform/draw/raster.h"

namespace nivora {

// Inclusive image pixel coordinates: right - left + 1 columns, bottom - top + 1 rows.
struct Region {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const Region&, const Region&) = default;
};

// Handle numbers, shared with the canvas marker.
enum : std::int32_t {
    kHandleCentre = 0,
    kHandleTopLeft = 1,
    kHandleTopRight = 2,
    kHandleBottomLeft = 3,
    kHandleBottomRight = 4,
};

// The middle 20 % of each side; always inside the image, also for images one or two
// pixels wide or high.
Region DefaultRegion(int width, int height);

// Region scaled to canvas pixels (right and bottom exclusive).
Rect RegionToCanvas(const Region& region, double ratio);

// Nearest corner (1..4) or, when withCentre, the centre (0) to the cursor given in client
// pixels; ties go to the earlier candidate. The caller answers -1 when it has no window.
std::int32_t FindNearestHandle(const Region& region, double ratio, Point cursorClient,
                               bool withCentre);

// Click point in client pixels to the point the click rules use: x clamped at 0, y + 1
// clamped at 0.
Point ClickPointOf(Point client);

// Line positions as the slot shares them.
struct ProfileLines {
    std::uint16_t hLineRow = 0;
    std::uint16_t vLineColumn = 0;
    std::uint16_t hLineRowKept = 0;
    std::uint16_t vLineColumnKept = 0;
};

struct LineChange {
    bool hRefresh = false;
    bool vRefresh = false;
};

// Image geometry and region state the line rules depend on.
struct LineContext {
    int width = 0;
    int height = 0;
    Region region;
    bool regionOn = false;
};

// Left click outside the region editing states with a profile window open: a plain click
// moves both lines to the clicked pixel, Ctrl keeps the H line, Shift keeps the V line.
LineChange MoveLinesByClick(ProfileLines& lines, Point client, double ratio, bool shift, bool ctrl,
                            bool hProfileOpen, bool vProfileOpen, const LineContext& context);

struct RegionEdit {
    Region region;
    std::uint16_t clickRow = 0;
    std::uint16_t clickColumn = 0;
};

// Left click in corner editing (by markerA) or moving (by markerB). A corner never reaches
// the opposite sides; a moved region keeps its spans and stays inside the image.
RegionEdit EditRegionByClick(const Region& region, Point client, double ratio, bool cornerMode,
                             std::int32_t markerA, std::int32_t markerB, int width, int height);

// Placing a line when its profile window opens. horizontal selects the H line; initialised
// is that line's "placed once" flag.
void PlaceLineOnOpen(ProfileLines& lines, bool horizontal, std::uint8_t& initialised,
                     const LineContext& context);

// Kept on every tick with a measuring window open: lines beyond the image go to the
// middle; with the region on, lines outside it go to the region's middle.
LineChange ApplyLineRules(ProfileLines& lines, const LineContext& context);

// Region history, sampled once per tick: returns true when the region changed since the
// last tick (undoRegion then holds the region before the change).
bool TrackRegionHistory(const Region& regionRect, Region& lastRegion, Region& undoRegion);

// Undo Last Change for the region: the tick then records the undone region as the undo
// point, so a second undo restores it again.
void UndoRegion(Region& regionRect, Region& lastRegion, const Region& undoRegion);

}  // namespace nivora
