// Lines and rectangle outlines of the raster.

#include <algorithm>
#include <cstdlib>

#include "platform/draw/raster.h"

namespace nivora {

namespace {

// Range of k (0 <= k < n) for which start + step * k lies in [lo, hi).
bool StepRange(std::int64_t start, std::int64_t step, std::int64_t n, std::int64_t lo,
               std::int64_t hi, std::int64_t& kBegin, std::int64_t& kEnd) {
    // The result is the half-open range [kBegin, kEnd). The distance to a bound is used directly
    // as a step count, so step has to be -1, 0 or 1.
    kBegin = 0;
    kEnd = n;
    if (step == 0) {
        if (start < lo || start >= hi) kEnd = 0;
    } else if (step > 0) {
        // With start -3, step 1, n 20 and the span [0, 10), this gives k from 3 up to but not
        // including 13, which are the coordinates 0 to 9.
        kBegin = std::max<std::int64_t>(kBegin, lo - start);
        kEnd = std::min<std::int64_t>(kEnd, hi - start);
    } else {
        kBegin = std::max<std::int64_t>(kBegin, start - (hi - 1));
        kEnd = std::min<std::int64_t>(kEnd, start - lo + 1);
    }
    return kBegin < kEnd;
}

}  // namespace

// Walks the longer axis one pixel per step and derives the other coordinate from an integer error
// term. The longer axis is clipped up front by StepRange, the shorter one is tested pixel by
// pixel.
void Raster::Line(Point from, Point to, const Pen& pen) {
    if (width_ == 0 || height_ == 0) return;
    // Widened before subtracting, because the difference of two 32-bit coordinates may not fit in
    // 32 bits.
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const std::int64_t adx = std::llabs(dx);
    const std::int64_t ady = std::llabs(dy);
    const std::int64_t n = std::max(adx, ady);  // pixels painted: the end point is left out
    if (n == 0) return;
    const bool xMajor = adx >= ady;
    const std::int64_t major0 = xMajor ? from.x : from.y;
    const std::int64_t minor0 = xMajor ? from.y : from.x;
    const std::int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t amajor = n;
    const std::int64_t aminor = xMajor ? ady : adx;
    const std::int64_t lo = xMajor ? origin_.x : origin_.y;
    const std::int64_t hi = lo + (xMajor ? width_ : height_);
    std::int64_t k0 = 0;
    std::int64_t k1 = 0;
    if (!StepRange(major0, majorStep, n, lo, hi, k0, k1)) return;

    // Minor offset at step k: k * aminor / amajor rounded half up, kept incrementally as
    // quotient q and remainder rem of (2 k aminor + amajor) / (2 amajor).
    const std::int64_t den = 2 * amajor;
    // Coordinates span 33 bits, so the first product needs more than 64.
    const __int128 num0 = static_cast<__int128>(2 * k0) * aminor + amajor;
    // Starting the quotient at k0 instead of 0 makes a clipped line hit the same pixels as the
    // whole one. From (0,0) to (4,2), den is 8 and q runs 0, 1, 1, 2.
    std::int64_t q = static_cast<std::int64_t>(num0 / den);
    std::int64_t rem = static_cast<std::int64_t>(num0 % den);
    const std::uint32_t value = PackRgb(pen.colour);
    const bool dotted = pen.style == PenStyle::Dot;
    const std::int64_t minorLo = xMajor ? origin_.y : origin_.x;
    const std::int64_t minorHi = minorLo + (xMajor ? height_ : width_);
    for (std::int64_t k = k0; k < k1; ++k) {
        // k counts from the line's real start, so clipping does not shift the dots.
        if (!dotted || (k & 1) == 0) {
            const std::int64_t minor = minor0 + minorStep * q;
            if (minor >= minorLo && minor < minorHi) {
                const std::int64_t major = major0 + majorStep * k;
                const std::int64_t x = xMajor ? major : minor;
                const std::int64_t y = xMajor ? minor : major;
                Row(static_cast<std::int32_t>(y - origin_.y))[x - origin_.x] = value;
            }
        }
        rem += 2 * aminor;
        // One subtraction is enough: aminor never exceeds amajor, so a step adds at most den.
        if (rem >= den) {
            rem -= den;
            ++q;
        }
    }
}

// The end point stays unpainted and becomes the next start, so joined segments paint their shared
// corner once.
void Raster::LineTo(std::int32_t x, std::int32_t y) {
    Line(position_, Point{x, y}, pen_);
    position_ = {x, y};
}

// Accepts corners in either order. Right and bottom are exclusive: for (0,0)-(4,3) the outline
// covers columns 0 to 3 and rows 0 to 2.
void Raster::Rectangle(const Rect& rect, const Pen& pen, std::optional<Rgb> brush) {
    const std::int32_t l = std::min(rect.left, rect.right);
    const std::int32_t r = std::max(rect.left, rect.right);
    const std::int32_t t = std::min(rect.top, rect.bottom);
    const std::int32_t b = std::max(rect.top, rect.bottom);
    if (r == l || b == t) return;
    if (brush) FillRect(Rect{l + 1, t + 1, r - 1, b - 1}, *brush);
    Line({l, t}, {r, t}, pen);
    Line({l, b - 1}, {r, b - 1}, pen);
    Line({l, t}, {l, b}, pen);
    Line({r - 1, t}, {r - 1, b}, pen);
}

}  // namespace nivora
