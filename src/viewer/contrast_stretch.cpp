/*
 * Stretches 16-bit samples to 8 bits between the darkest and brightest value of a picture or
 * region. ContrastView::Update decides from the switch and the region whether the screen has to
 * change and gets the range from StretchRange; the returned step tells the caller to stretch or to
 * go back to the plain picture. StretchDisplayImage then rewrites the bitmap's bytes with a range.
 * Rows are shared out among parallel lanes, which need no lock because each row or per-lane slot
 * has one writer.
 */
#include "viewer/contrast_stretch.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/system/parallel_work.h"

namespace nivora {
namespace {

// The size must match exactly, three samples per pixel for colour, so the row arithmetic below
// stays inside the span.
bool Holds(std::span<const std::uint16_t> pixels, int width, int height, bool isColour) {
    if (width <= 0 || height <= 0) return false;
    const std::size_t channels = isColour ? 3 : 1;
    return pixels.size() ==
           channels * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// About four chunks per lane, at least one row each: 1000 rows on 4 lanes give 62, 10 rows give 1.
std::size_t RowChunk(int rows, std::size_t lanes) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(rows) / (lanes * 4));
}

}  // namespace

std::optional<SampleRange> StretchRange(std::span<const std::uint16_t> pixels, int width,
                                        int height, bool isColour, const Region* region) {
    if (!Holds(pixels, width, height, isColour)) return std::nullopt;
    std::int32_t left = 0, top = 0, right = width - 1, bottom = height - 1;
    if (region != nullptr) {
        // Edges may arrive swapped and reach past the picture: 50 to -10 becomes 0 to 50.
        left = std::max(left, std::min(region->left, region->right));
        right = std::min(right, std::max(region->left, region->right));
        top = std::max(top, std::min(region->top, region->bottom));
        bottom = std::min(bottom, std::max(region->top, region->bottom));
        if (left > right || top > bottom) return std::nullopt;
    }
    const std::size_t channels = isColour ? 3 : 1;
    const std::size_t lanes = system::ParallelLanes(system::kMemoryBoundLanes);
    // Low starts at the maximum and high at 0, so a lane without work does not affect the merge.
    std::vector<SampleRange> perLane(lanes, SampleRange{0xFFFF, 0});
    const int rows = bottom - top + 1;
    system::ParallelFor(
        {static_cast<std::size_t>(rows), RowChunk(rows, lanes), lanes},
        [&](std::size_t begin, std::size_t end, std::size_t lane) {
            // A lane may get several chunks, so it continues from its own earlier result.
            std::uint16_t lo = perLane[lane].low, hi = perLane[lane].high;
            for (std::size_t r = begin; r < end; ++r) {
                const std::size_t y = static_cast<std::size_t>(top) + r;
                const std::uint16_t* row =
                    pixels.data() + (y * static_cast<std::size_t>(width) + left) * channels;
                const std::size_t n = static_cast<std::size_t>(right - left + 1) * channels;
                for (std::size_t i = 0; i < n; ++i) {
                    lo = std::min(lo, row[i]);
                    hi = std::max(hi, row[i]);
                }
            }
            perLane[lane] = {lo, hi};
        });
    SampleRange all{0xFFFF, 0};
    for (const SampleRange& r : perLane) {
        all.low = std::min(all.low, r.low);
        all.high = std::max(all.high, r.high);
    }
    return all;
}

std::uint8_t StretchedValue(std::uint16_t sample, SampleRange range) {
    if (range.high <= range.low) return 0;
    if (sample <= range.low) return 0;
    if (sample >= range.high) return 255;
    // Adding half the span rounds to nearest: 200 in 100 to 300 gives (25500 + 100) / 200 = 128.
    // Even 65535 * 255 fits 32 bits.
    const std::uint32_t span = range.high - range.low;
    return static_cast<std::uint8_t>(
        (static_cast<std::uint32_t>(sample - range.low) * 255u + span / 2) / span);
}

bool StretchDisplayImage(std::span<const std::uint16_t> pixels, int width, int height,
                         bool isColour, SampleRange range, DisplayImage& image) {
    if (range.high <= range.low || !Holds(pixels, width, height, isColour)) return false;
    if (!image.HasBitmap() || image.width != width || image.height != height) return false;
    // Grey samples can fill a three-channel bitmap, but colour does not fit into one channel.
    if (isColour && image.channels != 3) return false;
    // One table for every sample value: a frame has far more samples than levels.
    std::vector<std::uint8_t> table(65536);
    // The counter is wider than a sample, since 16 bits would wrap before reaching 65536.
    for (std::uint32_t v = 0; v < table.size(); ++v)
        table[v] = StretchedValue(static_cast<std::uint16_t>(v), range);
    const std::size_t lanes = system::ParallelLanes(system::kMemoryBoundLanes);
    const std::size_t w = static_cast<std::size_t>(width);
    system::ParallelFor({static_cast<std::size_t>(height), RowChunk(height, lanes), lanes},
                        [&](std::size_t begin, std::size_t end, std::size_t) {
                            for (std::size_t y = begin; y < end; ++y) {
                                // Bottom-up bitmaps store the last row first: with 480 rows,
                                // picture row 0 goes to stored row 479.
                                const std::size_t fileRow =
                                    image.bottomUp ? static_cast<std::size_t>(height) - 1 - y : y;
                                std::uint8_t* out = image.bytes.data() + fileRow * image.stride;
                                if (isColour) {
                                    const std::uint16_t* in = pixels.data() + y * w * 3;
                                    for (std::size_t i = 0; i < w * 3; ++i) out[i] = table[in[i]];
                                } else {
                                    const std::uint16_t* in = pixels.data() + y * w;
                                    if (image.channels == 1) {
                                        for (std::size_t x = 0; x < w; ++x) out[x] = table[in[x]];
                                    } else {
                                        for (std::size_t x = 0; x < w; ++x) {
                                            const std::uint8_t v = table[in[x]];
                                            out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = v;
                                        }
                                    }
                                }
                            }
                        });
    return true;
}

ContrastStep ContrastView::Update(std::span<const std::uint16_t> pixels, int width, int height,
                                  bool isColour, bool regionOn, const Region& region) {
    // With the switch or region off, the region is blanked, so moving it then does not count as a
    // change. Pixels are not compared either: new ones alone give no step.
    const Inputs now{on_, on_ && regionOn, on_ && regionOn ? region : Region{}};
    if (seen_ == now) return {};
    seen_ = now;
    std::optional<SampleRange> wanted;
    if (on_) {
        wanted = StretchRange(pixels, width, height, isColour, now.regionOn ? &region : nullptr);
        // One value has no contrast to stretch: such a picture stays as it is.
        if (wanted && wanted->high <= wanted->low) wanted.reset();
    }
    // A moved region with the same low and high needs no repaint.
    if (wanted == shown_) return {};
    shown_ = wanted;
    if (wanted) return {ContrastRepaint::Stretch, *wanted};
    // Reached only when a stretch was shown before.
    return {ContrastRepaint::Plain, {}};
}

}  // namespace nivora
