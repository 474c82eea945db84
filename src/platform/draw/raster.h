#pragma once
// The drawing surface of the program: an RGB raster, 8 bits per channel, with the few
// operations the canvas and the graphs need. A raster can stand for a window onto a larger
// canvas: it has an origin (the canvas coordinates of its top-left pixel), every operation
// takes canvas coordinates and touches only the pixels inside the raster. A paint handler
// therefore allocates a raster of its exposed rectangle only, never of the whole canvas.
//
// Pixel store: one 32-bit word per pixel, 0xFFRRGGBB in native byte order (the xRGB layout
// the screen backend shows without conversion), rows top-down, Stride() words apart.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace nivora {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

constexpr std::uint32_t PackRgb(Rgb c) {
    return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}
constexpr Rgb UnpackRgb(std::uint32_t p) {
    return Rgb{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
               static_cast<std::uint8_t>(p)};
}

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

// Left and top inclusive, right and bottom exclusive (the usual window-rectangle form).
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    constexpr std::int64_t Width() const { return std::int64_t{right} - left; }
    constexpr std::int64_t Height() const { return std::int64_t{bottom} - top; }
    constexpr bool Empty() const { return right <= left || bottom <= top; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Intersection; an empty result when the two do not overlap.
Rect Intersect(const Rect& a, const Rect& b);

// 1-pixel pens. A dotted pen paints every other pixel of a line, starting with the first
// one, counted from the line's own start point (so clipping never shifts the pattern).
enum class PenStyle { Solid, Dot };

struct Pen {
    PenStyle style = PenStyle::Solid;
    Rgb colour{};
};

// A picture that the caller owns: B, G, R bytes per pixel (or one grey byte per pixel, which
// paints as three equal channels), rows `stride` bytes apart, stored bottom-up (as in a BMP
// file) or top-down.
struct PictureView {
    const std::uint8_t* bytes = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::size_t stride = 0;
    bool bottomUp = true;
    std::uint32_t channels = 3;  // 3 (B, G, R) or 1 (grey)

    // Row y counted from the top of the picture.
    const std::uint8_t* Row(std::int32_t y) const {
        const std::size_t stored =
            bottomUp ? static_cast<std::size_t>(height - 1 - y) : static_cast<std::size_t>(y);
        return bytes + stored * stride;
    }
    // False for a null pointer, a negative size, a channel count other than 1 or 3, or a
    // stride too small for the width.
    bool Valid() const;
};

class Raster {
  public:
    // Largest raster this layer allocates (far above any screen; a paint never needs more).
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;
    // Largest target rectangle side StretchHalftone takes.
    static constexpr std::int64_t kMaxStretchExtent = std::int64_t{1} << 30;

    Raster() = default;
    Raster(Raster&&) noexcept = default;
    Raster& operator=(Raster&&) noexcept = default;
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    // A raster of width x height pixels whose top-left pixel is canvas point `origin`,
    // filled with black. Empty optional when a size is negative, over kMaxPixels or the
    // memory is not there.
    static std::optional<Raster> Create(std::int32_t width, std::int32_t height, Point origin = {});
    // Same as Create, reusing this raster's memory when it is large enough. False (and
    // the raster left empty) on failure. With clear = false the pixels are left as they
    // were, for painters that cover every pixel anyway (PaintCanvas, the graphs).
    bool Reset(std::int32_t width, std::int32_t height, Point origin = {}, bool clear = true);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    Point Origin() const { return origin_; }
    // The canvas rectangle the raster covers.
    Rect Bounds() const;
    // Words per row (equal to Width()); multiply by 4 for bytes.
    std::size_t Stride() const { return static_cast<std::size_t>(width_); }
    std::uint32_t* Data() { return pixels_.get(); }
    const std::uint32_t* Data() const { return pixels_.get(); }
    // Row y of the raster itself (0 = top row), not a canvas row.
    std::uint32_t* Row(std::int32_t y) {
        return pixels_.get() + static_cast<std::size_t>(y) * Stride();
    }
    const std::uint32_t* Row(std::int32_t y) const {
        return pixels_.get() + static_cast<std::size_t>(y) * Stride();
    }

    // The pixel at canvas point (x, y); black for a point outside the raster.
    Rgb Pixel(std::int32_t x, std::int32_t y) const;
    bool Contains(std::int32_t x, std::int32_t y) const;

    // ---- painting, all in canvas coordinates, clipped to the raster ----

    // Whole raster in one colour.
    void Fill(Rgb colour);
    // Solid fill of a rectangle (right and bottom exclusive).
    void FillRect(const Rect& rect, Rgb colour);

    // Current pen and position, for chains of segments.
    void SetPen(const Pen& pen) { pen_ = pen; }
    const Pen& CurrentPen() const { return pen_; }
    void MoveTo(std::int32_t x, std::int32_t y) { position_ = {x, y}; }
    Point CurrentPosition() const { return position_; }
    // A line with the current pen from the current position to (x, y), the end point
    // itself not painted; (x, y) becomes the current position.
    void LineTo(std::int32_t x, std::int32_t y);
    // A line from `from` to `to` (end point not painted) with `pen`; leaves the current
    // pen and position alone.
    void Line(Point from, Point to, const Pen& pen);

    // Outline of rect with pen on its border pixels (columns left and right - 1, rows top
    // and bottom - 1), the inside filled with `brush` when there is one. An empty
    // rectangle paints nothing.
    void Rectangle(const Rect& rect, const Pen& pen, std::optional<Rgb> brush);

    // Constant-alpha blend of `colour` over every pixel of `area` that is not in `hole`:
    // each channel becomes (colour * alpha + old * (255 - alpha) + 127) / 255 in integer
    // arithmetic, the exact quotient rounded to nearest.
    void BlendOutside(const Rect& area, const Rect& hole, Rgb colour, std::uint8_t alpha);

    // Halftone stretch: source rectangle `src` of `picture` (picture pixels, inside the
    // picture) scaled onto canvas rectangle `dst`; only the pixels of dst inside the raster
    // are produced. Per axis: where the axis shrinks (or keeps its size) a target pixel is
    // the area-weighted average of the source pixels its area covers; where it enlarges,
    // a target pixel takes the one source pixel under its centre, so pixels stay crisp.
    // Averages are taken in fixed point with 14-bit weights and rounded to nearest.
    // False, painting nothing, for an invalid picture, an empty rectangle, a source
    // rectangle outside the picture or a target side over kMaxStretchExtent. Large stretches are
    // split across the machine's cores; the call returns when every part is done.
    // greyPalette, when given, is what each grey result of a 1-channel picture paints as (256
    // pixels in the raster's own form); 3-channel pictures ignore it.
    bool StretchHalftone(const PictureView& picture, const Rect& src, const Rect& dst,
                         const std::uint32_t* greyPalette = nullptr);

  private:
    // Raster (not canvas) coordinates, already clipped.
    void PlotSpan(std::int32_t y, std::int32_t x0, std::int32_t x1, std::uint32_t value);

    std::unique_ptr<std::uint32_t[]> pixels_;
    std::size_t capacity_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    Point origin_{};
    Pen pen_{};
    Point position_{};
};

}  // namespace nivora
