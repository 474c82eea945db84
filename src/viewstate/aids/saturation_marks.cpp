/*
 * Finds pixels with a sample at the top value or at zero, counts them, and paints them over a
 * scaled picture. Set stores a frame and drops earlier results; the first Paint that needs them
 * calls Find, which turns each row into runs of equal marks. Later paints reuse those runs, so
 * their cost follows the marks and the visible target, not the whole image. MarkOf decides the
 * mark for both counting and painting, so the two agree for the same frame and top value.
 */
#include "viewstate/aids/saturation_marks.h"

#include <algorithm>

#include "platform/system/parallel_work.h"

namespace nivora {

namespace {

// The top value takes precedence: with a top of 4095, a colour pixel of 0, 4095, 7 is marked as
// top, not zero. The match is exact, so a sample above the top value does not count as saturated.
inline std::uint8_t MarkOf(const std::uint16_t* p, bool colour, std::uint16_t top) {
    if (!colour) return p[0] == top ? kMarkTop : p[0] == 0 ? kMarkZero : kMarkNone;
    if (p[0] == top || p[1] == top || p[2] == top) return kMarkTop;
    return (p[0] == 0 || p[1] == 0 || p[2] == 0) ? kMarkZero : kMarkNone;
}

}  // namespace

std::uint16_t SaturationTop(std::uint32_t validDepth) {
    // A depth outside 1 to 16 is treated as 16, so 12 gives 4095 while 0 gives 65535.
    if (validDepth < 1 || validDepth > 16) validDepth = 16;
    return static_cast<std::uint16_t>((std::uint32_t{1} << validDepth) - 1);
}

bool SampleFrame::Valid() const {
    if (width <= 0 || height <= 0) return false;
    const std::size_t planes = isColour ? 3 : 1;
    // The size must match exactly, with no padding between rows, because the loops find a row as y
    // * width * planes. The product is formed in size_t, after the sign check, to avoid
    // overflowing 32-bit integers.
    return pixels.size() ==
           static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * planes;
}

// Gives inclusive bounds and accepts region corners in either order: with a width of 100, left 120
// and right 90 become 90 to 99. A region wholly outside the image yields crossed bounds such as l
// > r, which callers must test for.
void SampleFrame::Bounds(const Region* region, std::int32_t& l, std::int32_t& t, std::int32_t& r,
                         std::int32_t& b) const {
    l = 0, t = 0, r = width - 1, b = height - 1;
    if (region == nullptr) return;
    l = std::max(std::min(region->left, region->right), 0);
    r = std::min(std::max(region->left, region->right), width - 1);
    t = std::max(std::min(region->top, region->bottom), 0);
    b = std::min(std::max(region->top, region->bottom), height - 1);
}

SaturationCount CountSaturation(const SampleFrame& f, std::uint16_t top, const Region* region) {
    SaturationCount total;
    if (!f.Valid()) return total;
    std::int32_t l, t, r, b;
    f.Bounds(region, l, t, r, b);
    if (l > r || t > b) return total;
    const std::size_t planes = f.isColour ? 3 : 1;
    const std::size_t rows = static_cast<std::size_t>(b - t + 1);
    const std::size_t lanes = system::ParallelLanes(system::kMemoryBoundLanes);
    std::vector<SaturationCount> parts(lanes);
    const std::int64_t perRow = std::int64_t{r - l + 1} * static_cast<std::int64_t>(planes);
    system::ParallelFor(
        {rows, system::ParallelChunk(rows, lanes, 3, perRow, 200'000), lanes},
        [&](std::size_t begin, std::size_t end, std::size_t lane) {
            std::uint64_t top0 = 0, zero0 = 0;
            for (std::size_t y = begin; y < end; ++y) {
                // The loop's y counts from the top of the region, so t is added to reach the image
                // row.
                const std::uint16_t* p =
                    f.pixels.data() +
                    ((static_cast<std::size_t>(t) + y) * static_cast<std::size_t>(f.width) +
                     static_cast<std::size_t>(l)) * planes;
                for (std::int32_t x = l; x <= r; ++x, p += planes) {
                    const std::uint8_t m = MarkOf(p, f.isColour, top);
                    // Each comparison adds 0 or 1, so a pixel counts once however many of its
                    // channels are saturated.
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
    // Counts pixels, not samples, so the marks can be related to it for colour as well.
    total.pixels = static_cast<std::uint64_t>(r - l + 1) * rows;
    return total;
}

std::vector<MarkSpan> MarkSpans(std::int64_t sl, std::int64_t tl, std::int64_t t0,
                                std::int64_t t1) {
    std::vector<MarkSpan> spans;
    if (sl <= 0 || tl <= 0 || t1 <= t0) return spans;
    spans.reserve(static_cast<std::size_t>(t1 - t0));
    for (std::int64_t i = t0; i < t1; ++i) {
        MarkSpan s;
        // When enlarging, each target pixel takes the source pixel under its centre: 2 source
        // pixels on 4 target pixels give 0, 0, 1, 1.
        if (sl < tl) {
            s.first = static_cast<std::int32_t>(((2 * i + 1) * sl) / (2 * tl));
            s.count = 1;
        } else {
            const std::int64_t first = (i * sl) / tl;
            // When shrinking, the end is rounded up so that a partly covered source pixel belongs
            // to both neighbours and no mark is lost. With 5 source pixels on 2 target pixels the
            // spans are 0 to 2 and 2 to 4.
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
    found_ = false;
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<std::uint32_t>().swap(rowStart_);
    std::vector<Run>().swap(runs_);
}

void SaturationMarks::Find() const {
    found_ = true;
    if (!frame_.Valid()) return;
    const SampleFrame& f = frame_;
    const std::size_t planes = f.isColour ? 3 : 1;
    // Bands of rows, each into its own list, joined in order afterwards.
    constexpr std::size_t kBandRows = 64;
    const auto height = static_cast<std::size_t>(f.height);
    // Rounded up so that a partial last band is included: 130 rows make 3 bands, the last with 2
    // rows.
    const std::size_t bands = (height + kBandRows - 1) / kBandRows;
    std::vector<std::vector<Run>> found(bands);
    std::vector<std::uint32_t> perRow(height, 0);
    const std::size_t lanes = system::ParallelLanes(system::kMemoryBoundLanes);
    system::ParallelForEach(bands, lanes, [&](std::size_t band, std::size_t) {
        // Each band writes only its own list and its own rows' entries in perRow, so the lanes
        // need no lock.
        std::vector<Run>& out = found[band];
        const std::size_t y1 = std::min(height, (band + 1) * kBandRows);
        for (std::size_t y = band * kBandRows; y < y1; ++y) {
            const std::uint16_t* p = f.pixels.data() + y * static_cast<std::size_t>(f.width) * planes;
            const std::size_t before = out.size();
            // The mark of the run still open, or kMarkNone. For the marks top, top, none, zero, a
            // run opens at 0, is closed with last = 1 at x = 2, and another opens at 3 and is
            // closed after the loop. Columns are stored in 16 bits, so the width must not exceed
            // 65,536.
            std::uint8_t open = kMarkNone;
            for (std::int32_t x = 0; x < f.width; ++x, p += planes) {
                const std::uint8_t m = MarkOf(p, f.isColour, top_);
                if (m == open) continue;
                if (open != kMarkNone) out.back().last = static_cast<std::uint16_t>(x - 1);
                if (m != kMarkNone) out.push_back(Run{static_cast<std::uint16_t>(x), 0, m});
                open = m;
            }
            if (open != kMarkNone) out.back().last = static_cast<std::uint16_t>(f.width - 1);
            perRow[y] = static_cast<std::uint32_t>(out.size() - before);
        }
    });
    std::size_t total = 0;
    for (const auto& band : found) total += band.size();
    runs_.reserve(total);
    for (auto& band : found) {
        runs_.insert(runs_.end(), band.begin(), band.end());
        // Each band's list is freed as soon as it is copied, which limits how long both copies
        // take up memory.
        std::vector<Run>().swap(band);
    }
    // Running totals with one extra entry, so row y owns the runs from rowStart_[y] up to
    // rowStart_[y + 1], the last row included. Counts of 2, 0, 1 give 0, 2, 2, 3.
    rowStart_.resize(height + 1);
    rowStart_[0] = 0;
    for (std::size_t y = 0; y < height; ++y) rowStart_[y + 1] = rowStart_[y] + perRow[y];
}

void SaturationMarks::Paint(std::int32_t sw, std::int32_t sh, std::int32_t tw, std::int32_t th,
                            Raster& target) const {
    if (!frame_.Valid() || sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) return;
    // The source size may be smaller than the frame but not larger, since its rows index
    // rowStart_.
    if (sw > frame_.width || sh > frame_.height) return;
    // Spans are built for the visible part alone, so column and row indices below count from
    // clip.left and clip.top.
    const Rect clip = Intersect(target.Bounds(), Rect{0, 0, tw, th});
    if (clip.Empty()) return;
    if (!found_) Find();
    if (runs_.empty()) return;
    const std::vector<MarkSpan> cols = MarkSpans(sw, tw, clip.left, clip.right);
    const std::vector<MarkSpan> rows = MarkSpans(sh, th, clip.top, clip.bottom);
    const std::uint32_t red = PackRgb(kSaturatedColour);
    const std::uint32_t blue = PackRgb(kEmptyColour);
    const Point o = target.Origin();
    // Both ends of the column spans grow with the target column, so the columns a run
    // touches start near first * tw / sw; a step or two from there finds them exactly.
    const auto n = static_cast<std::int64_t>(cols.size());
    auto endOf = [&](std::int64_t c) { return cols[c].first + cols[c].count - 1; };
    auto touches = [&](const Run& run, std::size_t& lo, std::size_t& hi) {
        // Finds the first column whose span ends at or after the run's start. The estimate is held
        // to n - 1 so that it can be read, but the search may end at n when the run lies right of
        // the visible part.
        std::int64_t a = std::clamp<std::int64_t>(
            std::int64_t{run.first} * tw / sw - clip.left, 0, n - 1);
        while (a > 0 && endOf(a - 1) >= run.first) --a;
        while (a < n && endOf(a) < run.first) ++a;
        // Finds the first column that starts beyond the run, as an exclusive end. With 5 source
        // columns on 2 target columns, a run on column 2 alone gives 0 and 2, so both are painted;
        // an untouched run gives equal ends and fills nothing.
        std::int64_t b = std::clamp<std::int64_t>(
            (std::int64_t{run.last} + 1) * tw / sw - clip.left, a, n);
        while (b > a && cols[b - 1].first > run.last) --b;
        while (b < n && cols[b].first <= run.last) ++b;
        lo = static_cast<std::size_t>(a);
        hi = static_cast<std::size_t>(b);
    };
    for (std::size_t j = 0; j < rows.size(); ++j) {
        // Raster rows are addressed relative to the raster's origin; the pointer is moved to
        // clip.left so that the ends from touches index it directly.
        std::uint32_t* out = target.Row(clip.top + static_cast<std::int32_t>(j) - o.y) + (clip.left - o.x);
        const auto r0 = static_cast<std::size_t>(rows[j].first);
        const auto r1 = r0 + static_cast<std::size_t>(rows[j].count);
        // The runs of neighbouring source rows lie together in runs_, so equal start entries mean
        // that none of the rows under this target row has a mark.
        if (rowStart_[r0] == rowStart_[r1]) continue;
        // Empty pixels first, so that a canvas pixel that averages both shows red.
        for (const std::uint8_t pass : {kMarkZero, kMarkTop}) {
            const std::uint32_t colour = pass == kMarkTop ? red : blue;
            for (std::size_t k = rowStart_[r0]; k < rowStart_[r1]; ++k) {
                if (runs_[k].mark != pass) continue;
                std::size_t lo = 0, hi = 0;
                touches(runs_[k], lo, hi);
                std::fill(out + lo, out + hi, colour);
            }
        }
    }
}

}  // namespace nivora
