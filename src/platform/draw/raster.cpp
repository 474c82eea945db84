/*
 * Holds a reusable block of 32-bit pixels that stands for a window onto a larger canvas, and fills
 * or blends rectangles in it. Reset sets the size and origin that the other methods rely on, and
 * Create is Reset on a new object. Rectangle painters intersect their input with Bounds() in
 * canvas coordinates, then subtract the origin to index rows. That clipping is what keeps the
 * unchecked row and span writes inside the buffer.
 */
#include "platform/draw/raster.h"

#include <algorithm>
#include <array>
#include <new>

namespace nivora {

Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Disjoint inputs give crossed edges: spans 0..10 and 20..30 yield left 20, right 10.
    // Returning the zero rectangle gives every empty result one form.
    if (r.Empty()) return Rect{};
    return r;
}

bool PictureView::Valid() const {
    if (bytes == nullptr || width <= 0 || height <= 0) return false;
    if (channels != 1 && channels != 3) return false;
    return stride >= static_cast<std::size_t>(width) * channels;
}

std::optional<Raster> Raster::Create(std::int32_t width, std::int32_t height, Point origin) {
    Raster raster;
    if (!raster.Reset(width, height, origin)) return std::nullopt;
    return raster;
}

bool Raster::Reset(std::int32_t width, std::int32_t height, Point origin, bool clear) {
    // Zeroed first, so each failure return below leaves an empty raster.
    width_ = 0;
    height_ = 0;
    origin_ = origin;
    if (width < 0 || height < 0) return false;
    // Multiplied in 64 bits: 65536 x 65536 would not fit in 32 and could slip past the limit.
    const std::int64_t count = std::int64_t{width} * height;
    if (count > kMaxPixels) return false;
    const auto needed = static_cast<std::size_t>(count);
    const bool fresh = needed > capacity_ || !pixels_;
    if (fresh) {
        // At least one word, so a zero-sized raster still owns a buffer. A failed allocation
        // yields null, which also releases the old buffer.
        pixels_.reset(new (std::nothrow) std::uint32_t[std::max<std::size_t>(needed, 1)]);
        capacity_ = pixels_ ? std::max<std::size_t>(needed, 1) : 0;
        if (!pixels_) return false;
    }
    width_ = width;
    height_ = height;
    // New memory is uninitialised, so it is filled even when clear is false.
    if (clear || fresh) std::fill_n(pixels_.get(), needed, PackRgb(Rgb{}));
    return true;
}

Rect Raster::Bounds() const {
    return Rect{origin_.x, origin_.y, static_cast<std::int32_t>(std::int64_t{origin_.x} + width_),
                static_cast<std::int32_t>(std::int64_t{origin_.y} + height_)};
}

bool Raster::Contains(std::int32_t x, std::int32_t y) const {
    // Widened before subtracting, since a far point minus a negative origin can overflow 32 bits.
    const std::int64_t rx = std::int64_t{x} - origin_.x;
    const std::int64_t ry = std::int64_t{y} - origin_.y;
    return rx >= 0 && ry >= 0 && rx < width_ && ry < height_;
}

Rgb Raster::Pixel(std::int32_t x, std::int32_t y) const {
    if (!Contains(x, y)) return Rgb{};
    return UnpackRgb(Row(y - origin_.y)[x - origin_.x]);
}

void Raster::PlotSpan(std::int32_t y, std::int32_t x0, std::int32_t x1, std::uint32_t value) {
    // Raster coordinates, already clipped by the caller.
    std::fill(Row(y) + x0, Row(y) + x1, value);
}

void Raster::Fill(Rgb colour) {
    std::fill_n(pixels_.get(), static_cast<std::size_t>(width_) * height_, PackRgb(colour));
}

void Raster::FillRect(const Rect& rect, Rgb colour) {
    const Rect r = Intersect(rect, Bounds());
    if (r.Empty()) return;
    const std::uint32_t value = PackRgb(colour);
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
        PlotSpan(y - origin_.y, r.left - origin_.x, r.right - origin_.x, value);
    }
}

void Raster::BlendOutside(const Rect& area, const Rect& hole, Rgb colour, std::uint8_t alpha) {
    const Rect r = Intersect(area, Bounds());
    if (r.Empty()) return;
    // One table per channel: the blended value for every old value.
    std::array<std::array<std::uint8_t, 256>, 3> table{};
    const std::array<unsigned, 3> src{colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c) {
        for (unsigned d = 0; d < 256; ++d) {
            // Adding 127 rounds to nearest: colour 200, alpha 128 over 100 gives 38427 / 255 =
            // 150.
            table[c][d] =
                static_cast<std::uint8_t>((src[c] * alpha + d * (255u - alpha) + 127u) / 255u);
        }
    }
    auto blend = [&](std::uint32_t* row, std::int32_t x0, std::int32_t x1) {
        for (std::int32_t x = x0; x < x1; ++x) {
            const std::uint32_t p = row[x];
            row[x] = 0xFF000000u | (std::uint32_t{table[0][(p >> 16) & 0xFF]} << 16) |
                     (std::uint32_t{table[1][(p >> 8) & 0xFF]} << 8) | table[2][p & 0xFF];
        }
    };
    // Clipped to r so that both side spans stay within the painted area.
    const Rect h = Intersect(hole, r);
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
        std::uint32_t* row = Row(y - origin_.y);
        const std::int32_t left = r.left - origin_.x;
        const std::int32_t right = r.right - origin_.x;
        if (h.Empty() || y < h.top || y >= h.bottom) {
            blend(row, left, right);
        } else {
            // With columns 0..10 and a hole 3..7, this blends 0 to 2, the next call 7 to 9. A hole
            // touching an edge leaves an empty span there.
            blend(row, left, h.left - origin_.x);
            blend(row, h.right - origin_.x, right);
        }
    }
}

}  // namespace nivora
