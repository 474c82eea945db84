/*
 * Works out the pixel loupe and paints it, in two steps. LayoutLoupe settles the geometry, one
 * text size for all cells, and each cell's colours and value texts. PaintLoupe then draws from
 * that layout alone and never goes back to the image. Cell colours come from ShownColour, where a
 * saturation mark goes before the picture's own colour.
 */
#include "viewer/aids/loupe_layout.h"

#include <algorithm>

#include "platform/draw/digit_font.h"

namespace nivora {

namespace {

// Starts at one so that 0 has a digit too; 4095 goes through 409 and 40 to 4 and gives 4.
std::int32_t DigitsOf(std::uint32_t v) {
    std::int32_t d = 1;
    while (v >= 10) {
        v /= 10;
        ++d;
    }
    return d;
}

// Rec. 601 weights: what decides whether black or white reads better on a face.
Rgb InkFor(Rgb face) {
    // The weights add up to 1000, so luma stays within 0 to 255: pure red gives 76 and light ink,
    // pure green 149 and dark ink.
    const int luma = (299 * face.r + 587 * face.g + 114 * face.b) / 1000;
    return luma < 128 ? kLoupeLightInk : kLoupeDarkInk;
}

}  // namespace

// Neither coordinate may be negative, and with marks on both must lie within the frame, as the
// samples are indexed unchecked; LayoutLoupe asks only for pixels it has found inside.
Rgb ShownColour(const LoupeSource& s, std::int32_t x, std::int32_t y) {
    const SampleFrame& f = s.frame;
    const std::size_t planes = f.isColour ? 3 : 1;
    if (s.marks && f.Valid()) {
        const std::uint16_t* p =
            f.pixels.data() + (static_cast<std::size_t>(y) * f.width + x) * planes;
        bool top = false, zero = false;
        for (std::size_t c = 0; c < planes; ++c) {
            top = top || p[c] == s.top;
            zero = zero || p[c] == 0;
        }
        // Top goes before zero, so a colour pixel with one sample at the top and another at 0
        // shows as saturated.
        if (top) return kSaturatedColour;
        if (zero) return kEmptyColour;
    }
    const DisplayImage* pic = s.picture;
    if (pic == nullptr || !pic->HasBitmap() || x >= pic->width || y >= pic->height) return {};
    const PictureView view = pic->View();
    const std::uint8_t* px = view.Row(y) + static_cast<std::size_t>(x) * view.channels;
    if (view.channels == 1) {
        if (s.palette != nullptr) return UnpackRgb((*s.palette)[px[0]]);
        return Rgb{px[0], px[0], px[0]};
    }
    // The picture's bytes run blue, green, red.
    return Rgb{px[2], px[1], px[0]};
}

std::optional<LoupeLayout> LayoutLoupe(const LoupeSource& source, std::int32_t n,
                                       std::int32_t centreX, std::int32_t centreY,
                                       std::int32_t width, std::int32_t height) {
    // Only an odd n has a middle cell: for 15, Centre() takes cell 112, which is row 7, column 7.
    if (n <= 0 || n % 2 == 0) return std::nullopt;
    // One grid line before every cell and one after the last.
    const std::int32_t pitch = (std::min(width, height) - 1) / n;
    if (pitch < 3) return std::nullopt;
    LoupeLayout layout;
    layout.n = n;
    layout.cellSize = pitch;
    // The extra pixel is the closing grid line. With n = 15 on 400 x 300, pitch is 299 / 15 = 19
    // and side 286, so the grid starts at (57, 7).
    const std::int32_t side = n * pitch + 1;
    const std::int32_t left = (width - side) / 2;
    const std::int32_t top = (height - side) / 2;
    layout.grid = Rect{left, top, left + side, top + side};

    const SampleFrame& f = source.frame;
    const bool colour = f.isColour;
    const std::int32_t lines = colour ? 3 : 1;
    const std::int32_t digits = DigitsOf(source.top);
    const std::int32_t inner = pitch - 1;
    // Takes the largest scale that fits, measured with the digits of source.top and not of each
    // value, so all cells share one size. If none fits, textScale stays 0 and PaintLoupe leaves
    // the values out.
    for (std::int32_t s = 8; s >= 1; --s) {
        const std::int32_t w = DigitTextWidth(digits, s);
        const std::int32_t h = lines * DigitTextHeight(s) + (lines - 1) * kDigitGap * s;
        if (w < inner && h < inner) {
            layout.textScale = s;
            break;
        }
    }

    const std::size_t planes = colour ? 3 : 1;
    layout.cells.reserve(static_cast<std::size_t>(n) * n);
    for (std::int32_t j = 0; j < n; ++j) {
        for (std::int32_t i = 0; i < n; ++i) {
            LoupeCell c;
            // n / 2 rounds down, so 9 cells around column 100 run from 96 to 104.
            c.imageX = centreX - n / 2 + i;
            c.imageY = centreY - n / 2 + j;
            // Leaves the grid line out: a pitch of 19 gives a box 18 pixels wide.
            c.box = Rect{left + 1 + i * pitch, top + 1 + j * pitch, left + (i + 1) * pitch,
                         top + (j + 1) * pitch};
            c.inside = f.Valid() && c.imageX >= 0 && c.imageY >= 0 && c.imageX < f.width &&
                       c.imageY < f.height;
            if (c.inside) {
                c.face = ShownColour(source, c.imageX, c.imageY);
                c.ink = InkFor(c.face);
                const std::uint16_t* p =
                    f.pixels.data() +
                    (static_cast<std::size_t>(c.imageY) * f.width + c.imageX) * planes;
                if (colour) {
                    // The samples are stored blue first as well, so they are turned round to read
                    // R, G, B.
                    c.lines = {std::to_string(p[2]), std::to_string(p[1]), std::to_string(p[0])};
                } else {
                    c.lines = {std::to_string(p[0])};
                }
            } else {
                c.face = kLoupeOutsideColour;
                c.ink = InkFor(c.face);
            }
            layout.cells.push_back(std::move(c));
        }
    }
    return layout;
}

void PaintLoupe(const LoupeLayout& layout, Raster& target) {
    target.Fill(kLoupeOutsideColour);
    // The cells are painted over this and leave its colour showing as the lines between them.
    target.FillRect(layout.grid, kLoupeGridColour);
    const std::int32_t s = layout.textScale;
    for (const LoupeCell& c : layout.cells) {
        target.FillRect(c.box, c.face);
        if (s == 0 || c.lines.empty()) continue;
        const auto count = static_cast<std::int32_t>(c.lines.size());
        const std::int32_t lineStep = DigitTextHeight(s) + kDigitGap * s;
        // The last line has no gap below it, so one gap is taken off before centring.
        const std::int32_t h = count * lineStep - kDigitGap * s;
        std::int32_t y = c.box.top + static_cast<std::int32_t>((c.box.Height() - h) / 2);
        for (const std::string& text : c.lines) {
            const std::int32_t w = DigitTextWidth(static_cast<std::int32_t>(text.size()), s);
            const std::int32_t x = c.box.left + static_cast<std::int32_t>((c.box.Width() - w) / 2);
            DrawDigits(target, {x, y}, text, s, c.ink);
            y += lineStep;
        }
    }
    const LoupeCell& centre = layout.Centre();
    // The outline sits on the grid lines around the centre cell, so no value is covered.
    const Rect ring{centre.box.left - 1, centre.box.top - 1, centre.box.right + 1,
                    centre.box.bottom + 1};
    target.Rectangle(ring, Pen{PenStyle::Solid, Rgb{255, 255, 0}}, std::nullopt);
}

}  // namespace nivora
