#pragma once
// Rasters for drawing tests, and their pixels read back as '#' (the colour) and '.' (not).
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/draw/raster.h"

namespace nivora::testing_support {

inline Raster MakeRaster(int w, int h, Point origin = {}) {
    auto r = Raster::Create(w, h, origin);
    EXPECT_TRUE(r.has_value());
    return std::move(*r);
}

// Which pixels of canvas row y (columns x0..x1-1) hold `c`.
inline std::string RowPattern(const Raster& r, int y, int x0, int x1, Rgb c) {
    std::string s;
    for (int x = x0; x < x1; ++x) s += r.Pixel(x, y) == c ? '#' : '.';
    return s;
}
// ... and of canvas column x (rows y0..y1-1).
inline std::string ColumnPattern(const Raster& r, int x, int y0, int y1, Rgb c) {
    std::string s;
    for (int y = y0; y < y1; ++y) s += r.Pixel(x, y) == c ? '#' : '.';
    return s;
}

}  // namespace nivora::testing_support
