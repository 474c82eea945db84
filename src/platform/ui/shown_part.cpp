/*
 * Cuts a window rectangle to what the desktop can show, running both axes through the same span
 * rule, then measures the offset back to the uncut corner.
 */
#include "platform/ui/shown_part.h"

#include <algorithm>

namespace nivora::ui {

namespace {

struct Span {
    int start, end;
};

Span ShownSpan(int start, int end, int deskStart, int deskEnd) {
    // Widened first, because end - start can overflow int for far-apart edges.
    const long long length = static_cast<long long>(end) - start;
    const long long deskLength = static_cast<long long>(deskEnd) - deskStart;
    if (length <= deskLength || deskLength <= 0) return {start, end};
    const int from = std::max(start, deskStart);
    const int to = std::min(end, deskEnd);
    if (from < to) return {from, to};
    // A longer side that misses the desktop: 3000..6000 against 0..1920 gives 3000..4920.
    return {start, static_cast<int>(start + deskLength)};
}

}  // namespace

ShownPart SplitShownPart(const Rect& window, const Rect& desktop) {
    const Span x = ShownSpan(window.left, window.right, desktop.left, desktop.right);
    const Span y = ShownSpan(window.top, window.bottom, desktop.top, desktop.bottom);
    return ShownPart{Rect{x.start, y.start, x.end, y.end},
                     Point{window.left - x.start, window.top - y.start}};
}

}  // namespace nivora::ui
