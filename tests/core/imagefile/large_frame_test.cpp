// Frames large enough to be read, converted and written in several blocks on several threads:
// the block seams must not show.
#include <gtest/gtest.h>

#include "image_bytes.h"
#include "imagefile/bmp_writer.h"
#include "imagefile/display_bitmap.h"
#include "imagefile/image_save.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/sample_file.h"

namespace nivora {
namespace {

std::vector<std::uint16_t> Samples(std::size_t count, std::uint32_t mask) {
    std::vector<std::uint16_t> v(count);
    std::uint32_t x = 99;
    for (auto& s : v) {
        x = x * 1664525u + 1013904223u;
        s = static_cast<std::uint16_t>((x >> 12) & mask);
    }
    return v;
}

TEST(LargeFrames, ManyBlocksGiveTheSameFilesAsOneBlock) {
    test::ScratchDir dir;
    // 16-bit RGB TIFF, 1031 x 700: 2.2 M values, 4.3 MB of rows.
    const std::uint16_t w = 1031, h = 700;
    const std::vector<std::uint16_t> rgb = Samples(3u * w * h, 0xFFFF);
    ASSERT_TRUE(SaveImage({w, h, 1, 16}, {rgb, w, h, 1, 1}, dir.Path("rgb16.tif")));
    std::uint8_t colour = 0;
    ASSERT_EQ(TiffToDisplayBitmap(dir.Path("rgb16.tif"), dir.Path("d.bmp"), colour),
              ConvertResult::Success);
    std::vector<std::uint16_t> display(rgb.size());
    for (std::size_t i = 0; i < rgb.size(); ++i) display[i] = rgb[i] >> 8;
    ASSERT_TRUE(WriteBmp24(dir.Path("d_ref.bmp"), display, w, h));
    EXPECT_EQ(test::ReadBytes(dir.Path("d.bmp")), test::ReadBytes(dir.Path("d_ref.bmp")));

    std::uint32_t valid = 0;
    ASSERT_TRUE(WriteSampleFile(dir.Path("rgb16.tif"), dir.Path("s.bin"), true, valid));
    EXPECT_EQ(valid, 16u);
    EXPECT_EQ(test::ReadBytes(dir.Path("s.bin")), test::Pack16(rgb, false));

    // The 24-bit display bitmap through the viewer's loader, and an 8-bit monochrome BMP
    // (1032-byte rows, 4.2 MB) through the conversion.
    ImageRecord record;
    record.fileKind = 1;
    record.isColour = 1;
    record.width = w;
    record.height = h;
    record.displayBitmapPath = dir.Path("d.bmp");
    PixelBuffer loaded(PixelCount(record));
    LoadPixels(record, loaded);
    EXPECT_EQ(loaded, display);

    const std::uint16_t gw = 1029, gh = 4100;
    const std::vector<std::uint16_t> grey = Samples(std::size_t{gw} * gh, 0xFF);
    ASSERT_TRUE(WriteBmp8(dir.Path("g8.bmp"), grey, gw, gh));
    std::uint32_t bits = 0;
    ASSERT_EQ(BmpToDisplayBitmap(dir.Path("g8.bmp"), dir.Path("g.bmp"), colour, bits),
              ConvertResult::Success);
    EXPECT_EQ(colour, 0);
    std::vector<std::uint16_t> grey3(3 * grey.size());
    for (std::size_t i = 0; i < grey.size(); ++i)
        grey3[3 * i] = grey3[3 * i + 1] = grey3[3 * i + 2] = grey[i];
    ASSERT_TRUE(WriteBmp24(dir.Path("g_ref.bmp"), grey3, gw, gh));
    EXPECT_EQ(test::ReadBytes(dir.Path("g.bmp")), test::ReadBytes(dir.Path("g_ref.bmp")));
}

}  // namespace
}  // namespace nivora
