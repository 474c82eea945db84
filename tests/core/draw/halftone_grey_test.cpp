// A grey picture (one byte a pixel) paints exactly as the 24-bit picture with three equal
// bytes, whatever the stretch: the monochrome viewers hold their display bitmap that way.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/draw/raster_patterns.h"
#include "platform/draw/raster.h"

namespace nivora {
namespace {

using testing_support::MakeRaster;

TEST(HalftoneGreyTest, GreyPaintsAsThreeEqualChannels) {
    constexpr int kW = 97, kH = 61;
    std::mt19937 random(13);
    std::vector<std::uint8_t> grey(kW * kH);
    for (auto& v : grey) v = static_cast<std::uint8_t>(random());
    // The 24-bit twin: rows padded as in a BMP file, stored bottom-up.
    const std::size_t stride = (kW * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> bgr(stride * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int c = 0; c < 3; ++c) bgr[(kH - 1 - y) * stride + 3 * x + c] = grey[y * kW + x];
    const PictureView one{grey.data(), kW, kH, kW, false, 1};
    const PictureView three{bgr.data(), kW, kH, stride, true, 3};

    struct Case {
        Rect src, dst;
    };
    const Case cases[] = {
        {{0, 0, 97, 61}, {0, 0, 97, 61}},    // copied
        {{0, 0, 96, 60}, {0, 0, 48, 30}},    // halved
        {{3, 2, 90, 59}, {0, 0, 29, 19}},    // a third, from an offset source rectangle
        {{0, 0, 97, 61}, {0, 0, 7, 5}},      // over the unrolled tap counts
        {{0, 0, 97, 61}, {0, 0, 97, 20}},    // columns copied, rows averaged
        {{0, 0, 40, 61}, {0, 0, 90, 11}},    // columns enlarged, rows averaged
        {{0, 0, 97, 30}, {0, 0, 20, 61}},    // columns averaged, rows enlarged
        {{4, 3, 9, 7}, {0, 0, 37, 29}},      // enlarged
        {{0, 0, 97, 61}, {-5, -2, 40, 25}},  // clipped at the raster's edges
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dst.right << "x" << c.dst.bottom);
        Raster a = MakeRaster(36, 28);
        Raster b = MakeRaster(36, 28);
        ASSERT_TRUE(a.StretchHalftone(one, c.src, c.dst));
        ASSERT_TRUE(b.StretchHalftone(three, c.src, c.dst));
        int differing = 0;
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 36; ++x) differing += !(a.Pixel(x, y) == b.Pixel(x, y));
        EXPECT_EQ(differing, 0);
    }
}

// A colour table turns each grey result into its entry and nothing else: the averages are the
// plain picture's, whatever the stretch; a 24-bit picture ignores the table.
TEST(HalftoneGreyTest, PaletteMapsEachGreyResult) {
    constexpr int kW = 53, kH = 41;
    std::mt19937 random(5);
    std::vector<std::uint8_t> grey(kW * kH);
    for (auto& v : grey) v = static_cast<std::uint8_t>(random());
    std::vector<std::uint8_t> bgr(kW * 3 * kH);
    for (std::size_t i = 0; i < grey.size(); ++i) bgr[3 * i] = bgr[3 * i + 1] = bgr[3 * i + 2] = grey[i];
    const PictureView one{grey.data(), kW, kH, kW, false, 1};
    const PictureView three{bgr.data(), kW, kH, kW * 3, false, 3};
    std::uint32_t palette[256];
    for (std::uint32_t v = 0; v < 256; ++v) palette[v] = 0xFF000000u | (v << 16) | ((255 - v) << 8) | (v / 2);

    const Rect dsts[] = {{0, 0, 53, 41}, {0, 0, 17, 13}, {0, 0, 120, 90}, {-3, -4, 26, 20}};
    for (const Rect& dst : dsts) {
        SCOPED_TRACE(testing::Message() << dst.right << "x" << dst.bottom);
        Raster plain = MakeRaster(40, 30);
        Raster mapped = MakeRaster(40, 30);
        Raster colour = MakeRaster(40, 30);
        ASSERT_TRUE(plain.StretchHalftone(one, {0, 0, kW, kH}, dst));
        ASSERT_TRUE(mapped.StretchHalftone(one, {0, 0, kW, kH}, dst, palette));
        ASSERT_TRUE(colour.StretchHalftone(three, {0, 0, kW, kH}, dst, palette));
        int differing = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= dst.left && x < dst.right && y >= dst.top && y < dst.bottom;
                const Rgb p = plain.Pixel(x, y);
                const Rgb want = inside ? UnpackRgb(palette[p.b]) : p;
                differing += !(mapped.Pixel(x, y) == want) + !(colour.Pixel(x, y) == p);
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(HalftoneGreyTest, ChannelCountAndStrideAreChecked) {
    std::vector<std::uint8_t> bytes(64);
    Raster r = MakeRaster(4, 4);
    EXPECT_TRUE(r.StretchHalftone({bytes.data(), 4, 4, 4, false, 1}, {0, 0, 4, 4}, {0, 0, 4, 4}));
    EXPECT_FALSE(r.StretchHalftone({bytes.data(), 4, 4, 3, false, 1}, {0, 0, 4, 4}, {0, 0, 4, 4}));
    EXPECT_FALSE(r.StretchHalftone({bytes.data(), 4, 4, 8, false, 2}, {0, 0, 4, 4}, {0, 0, 4, 4}));
}

}  // namespace
}  // namespace nivora
