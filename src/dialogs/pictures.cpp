/*
 * Draws the dialog pictures pixel by pixel into a byte buffer. Blank makes the background, and the
 * shape helpers paint over it through Put, which does the clipping. There is no blending between
 * shapes: whatever is drawn later covers what was there, so the order of the calls decides what is
 * seen.
 */
#include "dialogs/pictures.h"

#include <algorithm>
#include <cmath>

namespace nivora {
namespace {

using Rgb3 = std::array<std::uint8_t, 3>;

RgbPicture Blank(int w, int h, Rgb3 fill) {
    RgbPicture p;
    p.width = w;
    p.height = h;
    p.rgb.resize(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t i = 0; i < p.rgb.size(); i += 3) {
        p.rgb[i] = fill[0];
        p.rgb[i + 1] = fill[1];
        p.rgb[i + 2] = fill[2];
    }
    return p;
}

// Points outside the picture are dropped here, so shapes may hang over an edge without writing
// past the buffer.
void Put(RgbPicture& p, int x, int y, Rgb3 c) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
    const std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 3;
    p.rgb[i] = c[0];
    p.rgb[i + 1] = c[1];
    p.rgb[i + 2] = c[2];
}

// x1 and y1 are exclusive; a rectangle with x1 <= x0 or y1 <= y0 paints nothing.
void FillRect(RgbPicture& p, int x0, int y0, int x1, int y1, Rgb3 c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Put(p, x, y, c);
}

// Linear blend: t = 0 gives a, t = 1 gives b. With t between 0 and 1 the result stays within a
// byte; 34 to 8 at 0.5 gives 21.
Rgb3 Mix(Rgb3 a, Rgb3 b, double t) {
    Rgb3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = static_cast<std::uint8_t>(std::lround(a[i] + (b[i] - a[i]) * t));
    return out;
}

// Inside the triangle with its apex at the top centre and its base near the bottom edge,
// shrunk by `inset` pixels on every side.
bool InTriangle(double px, double py, double inset) {
    // The numbers fit the 26 by 24 warning picture. With inset 1.2 the apex drops from 1 to 3.64,
    // the base rises from 22.5 to 21.3 and the half base shrinks from 12 to 9.36.
    const double apexX = 13.0, apexY = 1.0 + inset * 2.2;
    const double baseY = 22.5 - inset;
    const double halfBase = 12.0 - inset * 2.2;
    if (py < apexY || py > baseY) return false;
    const double half = halfBase * (py - apexY) / (baseY - apexY);
    return std::fabs(px - apexX) <= half;
}

void Disc(RgbPicture& p, double cx, double cy, double r, Rgb3 c) {
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            // Measured from the pixel's centre, hence the 0.5; the loops reach one pixel past the
            // radius so that rounding cuts nothing off.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) Put(p, x, y, c);
        }
}

void Camera(RgbPicture& p, int x, int y, int size, double lensScale) {
    const Rgb3 body{58, 64, 74}, bodyLight{86, 94, 108}, edge{30, 33, 40};
    FillRect(p, x, y, x + size, y + size, edge);
    FillRect(p, x + 2, y + 2, x + size - 2, y + size - 2, body);
    FillRect(p, x + 2, y + 2, x + size - 2, y + 8, bodyLight);  // lit top face
    FillRect(p, x + size / 2 - 6, y + size - 2, x + size / 2 + 6, y + size + 6, edge);  // connector
    const double cx = x + size / 2.0, cy = y + size / 2.0 + 2;
    const double r = size * 0.42 * lensScale;
    // The discs go from large to small, since each covers the middle of the one before and leaves
    // a ring of it.
    Disc(p, cx, cy, r, {20, 22, 26});            // lens barrel
    Disc(p, cx, cy, r * 0.86, {120, 126, 136});  // focus ring
    Disc(p, cx, cy, r * 0.78, {28, 30, 36});
    Disc(p, cx, cy, r * 0.6, {24, 54, 96});  // glass
    Disc(p, cx, cy, r * 0.35, {14, 30, 62});
    Disc(p, cx - r * 0.22, cy - r * 0.24, r * 0.12, {180, 210, 240});  // reflection
}

}  // namespace

RgbPicture WarningPicture() {
    const Rgb3 face{240, 240, 240}, edge{90, 70, 0}, yellow{255, 204, 0}, black{0, 0, 0};
    RgbPicture p = Blank(kWarningPictureWidth, kWarningPictureHeight, face);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            // The smaller triangle is tested first: its points also lie in the full one, so the
            // reverse order would leave no yellow.
            if (InTriangle(cx, cy, 1.2)) Put(p, x, y, yellow);
            else if (InTriangle(cx, cy, 0.0)) Put(p, x, y, edge);
        }
    FillRect(p, 12, 8, 14, 16, black);   // bar
    FillRect(p, 12, 18, 14, 20, black);  // dot
    return p;
}

RgbPicture ProductPicture() {
    RgbPicture p = Blank(kProductPictureWidth, kProductPictureHeight, {0, 0, 0});
    const Rgb3 top{34, 40, 52}, bottom{8, 10, 14};
    for (int y = 0; y < p.height; ++y) {
        // Dividing by height - 1 makes the last row exactly the bottom colour.
        const Rgb3 row = Mix(top, bottom, static_cast<double>(y) / (p.height - 1));
        FillRect(p, 0, y, p.width, y + 1, row);
    }
    FillRect(p, 0, 150, p.width, 151, {60, 70, 88});  // the edge of the table
    // Position and size add up to 142 for each camera (46 + 96, 70 + 72, 88 + 54), so they stand
    // level; the connectors end at 148, just above the table edge.
    Camera(p, 60, 46, 96, 1.0);
    Camera(p, 200, 70, 72, 0.9);
    Camera(p, 290, 88, 54, 0.85);
    // A thin accent line along the bottom, in the colour of the link.
    FillRect(p, 24, 172, p.width - 24, 174, {40, 90, 200});
    return p;
}

}  // namespace nivora
