/*
 * Finds pixels at the top of the valid range or at zero, counts them over an area and paints them
 * over the picture. CountSaturation and MarkRect both judge a pixel by MarkOf and share its rows
 * out over parallel lanes. For painting, MarkSpans maps target rows and columns to source pixels,
 * MarkRect reduces those to one mark per target pixel, and PaintMarks colours them. The marks of a
 * shrunken picture are kept between paints until the sizes change or Set is called.
 */
#include "viewer/aids/saturation_marks.h"

#include <algorithm>

#include "platform/system/parallel_work.h"

namespace nivora {

namespace {

// All three samples are tested for the top before any is tested for zero, so a colour pixel
// holding both counts as top and never twice.
inline std::uint8_t MarkOf(const std::uint16_t* p, bool colour, std::uint16_t top) {
    if (!colour) return p[0] == top ? kMarkTop : p[0] == 0 ? kMarkZero : kMarkNone;
    if (p[0] == top || p[1] == top || p[2] == top) return kMarkTop;
    return (p[0] == 0 || p[1] == 0 || p[2] == 0) ? kMarkZero : kMarkNone;
}

// Marks of target rows [y0, y1) and columns [x0, x1) (target coordinates), one byte each
// into out (row r at out + r * stride).
void MarkRect(const SampleFrame& f, std::uint16_t top, const std::vector<MarkSpan>& cols,
              const std::vector<MarkSpan>& rows, std::uint8_t* out, std::size_t stride) {
    const std::size_t planes = f.isColour ? 3 : 1;
    const std::size_t rowSamples = static_cast<std::size_t>(f.width) * planes;
    const std::size_t count = rows.size();
    const std::size_t lanes = system::ParallelLanes(system::kMemoryBoundLanes);
    // Estimates the source pixels looked at per target row; the first span stands for all, since
    // their counts differ by little.
    const std::int64_t perRow =
        static_cast<std::int64_t>(cols.size()) * (rows.empty() ? 1 : rows.front().count);
    system::ParallelFor(
        {count, system::ParallelChunk(count, lanes, 3, std::max<std::int64_t>(perRow, 1), 200'000),
         lanes},
        [&](std::size_t begin, std::size_t end, std::size_t) {
            for (std::size_t r = begin; r < end; ++r) {
                std::uint8_t* line = out + r * stride;
                // Must come first: from here on a mark only rises, from none to zero to top.
                std::fill_n(line, cols.size(), kMarkNone);
                for (std::int32_t k = 0; k < rows[r].count; ++k) {
                    const std::uint16_t* src =
                        f.pixels.data() + static_cast<std::size_t>(rows[r].first + k) * rowSamples;
                    for (std::size_t c = 0; c < cols.size(); ++c) {
                        std::uint8_t& mark = line[c];
                        // Nothing outranks a top mark, so the remaining source rows can skip this
                        // column.
                        if (mark == kMarkTop) continue;
                        const std::uint16_t* p =
                            src + static_cast<std::size_t>(cols[c].first) * planes;
                        for (std::int32_t j = 0; j < cols[c].count; ++j, p += planes) {
                            const std::uint8_t m = MarkOf(p, f.isColour, top);
                            if (m == kMarkTop) {
                                mark = kMarkTop;
                                break;
                            }
                            // No break here, because a later pixel of the span may still be at the
                            // top.
                            if (m == kMarkZero) mark = kMarkZero;
                        }
                    }
                }
            }
        });
}

// left and top are target coordinates and belong to the first byte of marks; the raster's origin
// is taken off to find the pixel in memory. Nothing is clipped here, so the caller passes an area
// already cut to the target.
void PaintMarks(const std::uint8_t* marks, std::size_t stride, std::int32_t left,
                std::int32_t top, std::int32_t width, std::int32_t height, Raster& target) {
    const std::uint32_t red = PackRgb(kSaturatedColour);
    const std::uint32_t blue = PackRgb(kEmptyColour);
    const Point o = target.Origin();
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* m = marks + static_cast<std::size_t>(y) * stride;
        std::uint32_t* out = target.Row(top + y - o.y) + (left - o.x);
        for (std::int32_t x = 0; x < width; ++x) {
            // Unmarked pixels keep the picture that is already there.
            if (m[x] == kMarkNone) continue;
            out[x] = m[x] == kMarkTop ? red : blue;
        }
    }
}

}  // namespace

// 12 bits give 4095; a depth outside 1 to 16 counts as 16 and gives 65535. The shift is done in 32
// bits, so 1 << 16 still fits before the 1 is taken off.
std::uint16_t SaturationTop(std::uint32_t validDepth) {
    if (validDepth < 1 || validDepth > 16) validDepth = 16;
    return static_cast<std::uint16_t>((std::uint32_t{1} << validDepth) - 1);
}

// The sample count must match exactly, because the counting and marking loops index the pixels by
// width and height without further checks.
bool SampleFrame::Valid() const {
    if (width <= 0 || height <= 0) return false;
    const std::size_t planes = isColour ? 3 : 1;
    return pixels.size() ==
           static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * planes;
}

SaturationCount CountSaturation(const SampleFrame& f, std::uint16_t top, const Region* region) {
    SaturationCount total;
    if (!f.Valid()) return total;
    std::int32_t l = 0, t = 0, r = f.width - 1, b = f.height - 1;
    // The region's corners may come in either order and both edges count. Columns 120 to 90 on a
    // frame 100 wide become 90 to 99; a region wholly outside ends with its edges crossed and
    // returns a zero count.
    if (region != nullptr) {
        l = std::max(std::min(region->left, region->right), 0);
        r = std::min(std::max(region->left, region->right), f.width - 1);
        t = std::max(std::min(region->top, region->bottom), 0);
        b = std::min(std::max(region->top, region->bottom), f.height - 1);
        if (l > r || t > b) return total;
    }
    const std::size_t planes = f.isColour ? 3 : 1;
    const std::size_t rows = static_cast<std::size_t>(b - t + 1);
    const std::size_t lanes = system::ParallelLanes(system::kMemoryBoundLanes);
    // One partial count per lane, so the lanes need no lock; they are added up after the loop.
    std::vector<SaturationCount> parts(lanes);
    const std::int64_t perRow = std::int64_t{r - l + 1} * static_cast<std::int64_t>(planes);
    system::ParallelFor(
        {rows, system::ParallelChunk(rows, lanes, 3, perRow, 200'000), lanes},
        [&](std::size_t begin, std::size_t end, std::size_t lane) {
            // Tallied locally and added once per chunk, so the lanes do not keep writing to
            // neighbouring parts.
            std::uint64_t top0 = 0, zero0 = 0;
            for (std::size_t y = begin; y < end; ++y) {
                const std::uint16_t* p =
                    f.pixels.data() +
                    ((static_cast<std::size_t>(t) + y) * static_cast<std::size_t>(f.width) +
                     static_cast<std::size_t>(l)) * planes;
                for (std::int32_t x = l; x <= r; ++x, p += planes) {
                    const std::uint8_t m = MarkOf(p, f.isColour, top);
                    top0 += m == kMarkTop;
                    zero0 += m == kMarkZero;
                }
            }
            parts[lane].top += top0;
            parts[lane].zero += zero0;
        });
    for (const SaturationCount& p : parts) {
        total.top += p.top;
        total.zero += p.zero;
    }
    // Counts pixels, not samples, so a colour image is not counted three times.
    total.pixels = static_cast<std::uint64_t>(r - l + 1) * rows;
    return total;
}

// Gives the source pixels behind target pixels t0 up to, but not including, t1 along one axis,
// where sl source pixels are shown on tl target pixels. Bad lengths or an empty range give no
// spans.
std::vector<MarkSpan> MarkSpans(std::int64_t sl, std::int64_t tl, std::int64_t t0,
                                std::int64_t t1) {
    std::vector<MarkSpan> spans;
    if (sl <= 0 || tl <= 0 || t1 <= t0) return spans;
    spans.reserve(static_cast<std::size_t>(t1 - t0));
    for (std::int64_t i = t0; i < t1; ++i) {
        MarkSpan s;
        if (sl < tl) {
            // Enlarging takes the one source pixel under the target pixel's centre: for 3 shown on
            // 6, target 1 gives 9 / 12 = 0 and target 2 gives 15 / 12 = 1.
            s.first = static_cast<std::int32_t>(((2 * i + 1) * sl) / (2 * tl));
            s.count = 1;
        } else {
            // Shrinking rounds the start down and the end up, so every source pixel touched is
            // included and a single saturated one cannot vanish. For 5 shown on 3 the spans are 0
            // to 1, 1 to 3 and 3 to 4; neighbours may share a pixel. Equal lengths give one pixel
            // each.
            const std::int64_t first = (i * sl) / tl;
            const std::int64_t end = ((i + 1) * sl + tl - 1) / tl;
            s.first = static_cast<std::int32_t>(first);
            s.count = static_cast<std::int32_t>(end - first);
        }
        spans.push_back(s);
    }
    return spans;
}

void SaturationMarks::Set(const SampleFrame& frame, std::uint16_t top) {
    frame_ = frame;
    top_ = top;
    // The key holds sizes only and would still match after a change of samples or top, so the old
    // marks have to be dropped here.
    keptKey_ = Key{};
    kept_ = HeapArray<std::uint8_t>();
}

void SaturationMarks::Paint(std::int32_t sw, std::int32_t sh, std::int32_t tw, std::int32_t th,
                            Raster& target) const {
    if (!frame_.Valid() || sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) return;
    // The spans run up to sw and sh, so a larger source area would read beyond the frame.
    if (sw > frame_.width || sh > frame_.height) return;
    const Rect clip = Intersect(target.Bounds(), Rect{0, 0, tw, th});
    if (clip.Empty()) return;
    // One shrinking axis is enough to need several samples per target pixel, which is the costly
    // case worth keeping.
    const bool shrinks = sw > tw || sh > th;
    if (!shrinks) {
        // One sample per canvas pixel: only the part painted is worked out.
        const auto cols = MarkSpans(sw, tw, clip.left, clip.right);
        const auto rows = MarkSpans(sh, th, clip.top, clip.bottom);
        const auto w = static_cast<std::size_t>(clip.Width());
        HeapArray<std::uint8_t> marks;
        if (!marks.Allocate(w * rows.size())) return;
        MarkRect(frame_, top_, cols, rows, marks.data(), w);
        PaintMarks(marks.data(), w, clip.left, clip.top, static_cast<std::int32_t>(clip.Width()),
                   static_cast<std::int32_t>(clip.Height()), target);
        return;
    }
    const Key key{sw, sh, tw, th};
    // Marks the whole target and not just the clip, so later paints of other parts at the same
    // sizes can reuse it. This changes kept_ in a const method, so one object must not be painted
    // from two threads at once.
    if (!(key == keptKey_) || kept_.size() == 0) {
        // Cleared before allocating, so that a failure leaves no key claiming marks that were
        // never worked out.
        keptKey_ = Key{};
        if (!kept_.Allocate(static_cast<std::size_t>(tw) * static_cast<std::size_t>(th))) return;
        MarkRect(frame_, top_, MarkSpans(sw, tw, 0, tw), MarkSpans(sh, th, 0, th), kept_.data(),
                 static_cast<std::size_t>(tw));
        keptKey_ = key;
    }
    // Starts at the clip's first byte, while the stride stays the full target width.
    PaintMarks(kept_.data() + static_cast<std::size_t>(clip.top) * static_cast<std::size_t>(tw) +
                   static_cast<std::size_t>(clip.left),
               static_cast<std::size_t>(tw), clip.left, clip.top,
               static_cast<std::int32_t>(clip.Width()), static_cast<std::int32_t>(clip.Height()),
               target);
}

}  // namespace nivora
