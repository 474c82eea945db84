/*
 * Works out where a viewer's region and its two profile lines go after a click, when a profile
 * window opens and on a tick. The region, the lines and the history belong to the caller and come
 * in as arguments. Left clicks pass through ClickPointOf and ImagePixel to become image pixels
 * before a rule applies. Each line has a live place and a kept one: a click writes both, the
 * region rule in ApplyLineRules moves the live one alone, and PlaceLineOnOpen brings the kept one
 * back.
 */
#include "viewstate/region.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nivora {
namespace {

std::int32_t Truncate(double v) { return static_cast<std::int32_t>(std::trunc(v)); }

// Client pixel to image pixel, kept inside 0 .. limit - 1 before it is narrowed to the
// 16 bits the slot positions hold.
std::uint16_t ImagePixel(std::int32_t clickCoordinate, double ratio, int limit) {
    // At ratio 2.0 a click at 101 is image pixel 50. A ratio of 0 or less gives pixel 0, as does
    // an empty image.
    const double v = ratio > 0.0 ? std::trunc(clickCoordinate / ratio) : 0.0;
    const double top = limit > 0 ? limit - 1 : 0;
    return static_cast<std::uint16_t>(std::clamp(v, 0.0, top));
}

std::uint16_t Middle(std::int32_t low, std::int32_t high) {
    // Between 10 and 13 this is 11.5, cut to 11.
    return static_cast<std::uint16_t>(Truncate((low + high) * 0.5));
}

// A line's first place without a region: the upper of the two middle rows of an even
// size, the middle one of an odd size.
std::uint16_t FirstLinePlace(int size) {
    // A size of 8 gives 3 and a size of 9 gives 4. Without the max, size 0 would give -1, which
    // wraps to 65535 in 16 bits.
    if (size % 2 == 0) return static_cast<std::uint16_t>(std::max(0, size / 2 - 1));
    return static_cast<std::uint16_t>((size - 1) / 2);
}

}  // namespace

Region DefaultRegion(int width, int height) {
    int dx = static_cast<int>(width * 0.1);
    int dy = static_cast<int>(height * 0.1);
    if (dx == 0) dx = 1;
    if (dy == 0) dy = 1;
    Region r;
    // For 100 columns dx is 10 and the region runs from 41 to 60, which is 20 columns.
    r.left = width / 2 - dx + 1;
    r.right = width / 2 + dx;
    r.top = height / 2 - dy + 1;
    r.bottom = height / 2 + dy;
    // One- and two-pixel sides would end one beyond the image.
    r.right = std::max(0, std::min(r.right, width - 1));
    r.bottom = std::max(0, std::min(r.bottom, height - 1));
    // Needs right and bottom already raised to 0 or more, since std::clamp requires a low bound
    // not above the high one.
    r.left = std::clamp(r.left, 0, r.right);
    r.top = std::clamp(r.top, 0, r.bottom);
    return r;
}

Rect RegionToCanvas(const Region& region, double ratio) {
    // Adding 1 before scaling makes the inclusive end exclusive: columns 3..4 at ratio 2.0 cover
    // canvas pixels from 6 up to, but without, 10.
    return Rect{Truncate(region.left * ratio), Truncate(region.top * ratio),
                Truncate((region.right + 1) * ratio), Truncate((region.bottom + 1) * ratio)};
}

std::int32_t FindNearestHandle(const Region& region, double ratio, Point cursorClient,
                               bool withCentre) {
    struct Candidate {
        double x, y;
        std::int32_t handle;
    };
    const Candidate candidates[5] = {
        {double(region.left), double(region.top), kHandleTopLeft},
        {double(region.right), double(region.top), kHandleTopRight},
        {double(region.left), double(region.bottom), kHandleBottomLeft},
        {double(region.right), double(region.bottom), kHandleBottomRight},
        {double((region.left + region.right) / 2), double((region.top + region.bottom) / 2),
         kHandleCentre},
    };
    const double r = ratio > 0.0 ? ratio : 1.0;
    const double cx = std::trunc(cursorClient.x / r);
    const double cy = std::trunc(cursorClient.y / r);
    const int count = withCentre ? 5 : 4;
    std::int32_t best = candidates[0].handle;
    double bestDistance = 0.0;
    for (int i = 0; i < count; ++i) {
        const double dx = candidates[i].x - cx;
        const double dy = candidates[i].y - cy;
        const double d = dx * dx + dy * dy;
        if (i == 0 || d < bestDistance) {
            bestDistance = d;
            best = candidates[i].handle;
        }
    }
    return best;
}

Point ClickPointOf(Point client) {
    return Point{client.x < 0 ? 0 : client.x, client.y + 1 < 0 ? 0 : client.y + 1};
}

LineChange MoveLinesByClick(ProfileLines& lines, Point client, double ratio, bool shift, bool ctrl,
                            bool hProfileOpen, bool vProfileOpen, const LineContext& context) {
    const Point p = ClickPointOf(client);
    LineChange change;
    if (!ctrl && hProfileOpen) {
        std::int32_t row = ImagePixel(p.y, ratio, context.height);
        // With the region on, a click outside it puts the line on the region's nearest edge.
        if (context.regionOn) row = std::clamp(row, context.region.top, context.region.bottom);
        lines.hLineRow = lines.hLineRowKept = static_cast<std::uint16_t>(row);
        change.hRefresh = true;
    }
    if (!shift && vProfileOpen) {
        std::int32_t column = ImagePixel(p.x, ratio, context.width);
        if (context.regionOn)
            column = std::clamp(column, context.region.left, context.region.right);
        lines.vLineColumn = lines.vLineColumnKept = static_cast<std::uint16_t>(column);
        change.vRefresh = true;
    }
    return change;
}

RegionEdit EditRegionByClick(const Region& region, Point client, double ratio, bool cornerMode,
                             std::int32_t markerA, std::int32_t markerB, int width, int height) {
    const Point p = ClickPointOf(client);
    RegionEdit edit;
    edit.clickRow = ImagePixel(p.y, ratio, height);
    edit.clickColumn = ImagePixel(p.x, ratio, width);
    const std::int32_t px = edit.clickColumn;
    const std::int32_t py = edit.clickRow;
    const std::int32_t l = region.left, t = region.top, rt = region.right, b = region.bottom;
    Region n = region;

    // A corner moves only to a pixel strictly inside the two sides opposite it; otherwise the
    // region stays as it was, though the click pixel is still reported. With {10, 10, 20, 20} and
    // the top right handle, a click at column 30, row 5 gives {10, 5, 30, 20}.
    if (cornerMode) {
        switch (markerA) {
            case kHandleTopLeft:
                if (py < b && px < rt) n = {px, py, rt, b};
                break;
            case kHandleTopRight:
                if (py < b && px > l) n = {l, py, px, b};
                break;
            case kHandleBottomLeft:
                if (py > t && px < rt) n = {px, t, rt, py};
                break;
            case kHandleBottomRight:
                if (py > t && px > l) n = {l, t, px, py};
                break;
            default: break;
        }
        edit.region = n;
        return edit;
    }

    const std::int32_t sw = rt - l;
    const std::int32_t sh = b - t;
    switch (markerB) {
        case kHandleCentre: n = {px - sw / 2, py - sh / 2, px + sw / 2, py + sh / 2}; break;
        case kHandleTopLeft: n = {px, py, px + sw, py + sh}; break;
        case kHandleTopRight: n = {px - sw, py, px, py + sh}; break;
        case kHandleBottomLeft: n = {px, py - sh, px + sw, py}; break;
        case kHandleBottomRight: n = {px - sw, py - sh, px, py}; break;
        default: edit.region = region; return edit;
    }
    // Each push rebuilds the far side from the span. The region has to fit the image beforehand,
    // or pushing it off one edge would put it over the opposite one.
    if (n.left < 0) n = {0, n.top, sw, n.bottom};
    if (n.top < 0) n = {n.left, 0, n.right, sh};
    if (n.right > width - 1) n = {width - 1 - sw, n.top, width - 1, n.bottom};
    if (n.bottom > height - 1) n = {n.left, height - 1 - sh, n.right, height - 1};
    // Halving an odd span for the centre handle leaves the region one pixel short.
    if (n.right - n.left < sw) {
        if (n.right < width - 1) ++n.right;
        else --n.left;
    }
    if (n.bottom - n.top < sh) {
        if (n.bottom < height - 1) ++n.bottom;
        else --n.top;
    }
    edit.region = n;
    return edit;
}

void PlaceLineOnOpen(ProfileLines& lines, bool horizontal, std::uint8_t& initialised,
                     const LineContext& context) {
    const Region& g = context.region;
    // The first opening sets just the line asked for; a later one restores both lines from their
    // kept places, whatever `horizontal` says.
    if (!initialised) {
        if (horizontal) {
            const std::uint16_t row =
                context.regionOn ? Middle(g.top, g.bottom) : FirstLinePlace(context.height);
            lines.hLineRow = lines.hLineRowKept = row;
        } else {
            const std::uint16_t column =
                context.regionOn ? Middle(g.left, g.right) : FirstLinePlace(context.width);
            lines.vLineColumn = lines.vLineColumnKept = column;
        }
        initialised = 1;
        return;
    }
    if (context.regionOn) {
        if (lines.hLineRowKept < g.top || lines.hLineRowKept > g.bottom)
            lines.hLineRowKept = Middle(g.top, g.bottom);
        if (lines.vLineColumnKept < g.left || lines.vLineColumnKept > g.right)
            lines.vLineColumnKept = Middle(g.left, g.right);
    }
    lines.hLineRow = lines.hLineRowKept;
    lines.vLineColumn = lines.vLineColumnKept;
}

LineChange ApplyLineRules(ProfileLines& lines, const LineContext& context) {
    // A line on the row or column just past the image is as far outside as any other:
    // the profile sampler must never see it.
    if (lines.hLineRow >= context.height)
        lines.hLineRow = lines.hLineRowKept =
            static_cast<std::uint16_t>(std::max(0, context.height / 2 - 1));
    if (lines.vLineColumn >= context.width)
        lines.vLineColumn = lines.vLineColumnKept =
            static_cast<std::uint16_t>(std::max(0, context.width / 2 - 1));
    LineChange change;
    if (context.regionOn) {
        const Region& g = context.region;
        if (lines.hLineRow < g.top || lines.hLineRow > g.bottom) {
            // The kept place is left alone, so opening the profile again with the region off
            // returns the line to it.
            lines.hLineRow = Middle(g.top, g.bottom);
            change.hRefresh = true;
        }
        if (lines.vLineColumn < g.left || lines.vLineColumn > g.right) {
            lines.vLineColumn = Middle(g.left, g.right);
            change.vRefresh = true;
        }
    }
    return change;
}

bool TrackRegionHistory(const Region& regionRect, Region& lastRegion, Region& undoRegion) {
    if (regionRect == lastRegion) return false;
    undoRegion = lastRegion;
    lastRegion = regionRect;
    return true;
}

void UndoRegion(Region& regionRect, Region& lastRegion, const Region& undoRegion) {
    // After a change from A to B the tick leaves B in lastRegion and A in undoRegion. Undo puts A
    // back with B in lastRegion, so the next tick sees a difference and stores B as the undo
    // point. The current region must be saved before it is overwritten.
    lastRegion = regionRect;
    regionRect = undoRegion;
}

}  // namespace nivora
