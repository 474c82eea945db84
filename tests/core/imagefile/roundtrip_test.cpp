// Every writer through the readers the viewer uses: format x depth x odd widths.
#include <gtest/gtest.h>

#include "image_bytes.h"
#include "imagefile/display_bitmap.h"
#include "imagefile/image_save.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/sample_file.h"

namespace nivora {
namespace {

// Pseudo-random but repeatable samples, cut to the low `bits` bits; 12 bits give 0 to 4095. The
// count must be at least 1, because sample 0 is written without a check.
std::vector<std::uint16_t> Pattern(std::size_t count, std::uint32_t bits) {
    std::vector<std::uint16_t> v(count);
    std::uint32_t x = 12345;
    for (auto& s : v) {
        x = x * 1103515245u + 12345u;
        s = static_cast<std::uint16_t>((x >> 8) & ((1u << bits) - 1));
    }
    // Sample 0 and 1 differ in the lowest bit, so the detected valid bits are exactly `bits`.
    v[0] = 0;
    if (count > 1) v[1] = 1;
    return v;
}

// Sends a pattern through SaveImage, the display conversion and, for TIFF deeper than 8 bits, the
// sample file, then expects LoadPixels to return exactly the samples that went in. A mistake in
// any one step shows as a difference at the end.
TEST(RoundTrip, WritersThroughTheViewerReaders) {
    struct Format {
        bool asTiff;
        std::uint8_t colour;
        std::uint32_t bits;
    };
    // BMP appears at 8 bits only; TIFF covers 8, 10, 12, 14 and 16.
    const Format formats[] = {
        {false, 1, 8}, {false, 0, 8}, {true, 0, 8},  {true, 1, 8},  {true, 0, 12},
        {true, 1, 12}, {true, 0, 16}, {true, 1, 16}, {true, 0, 10}, {true, 1, 14},
    };
    test::ScratchDir dir;
    for (const Format& f : formats) {
        // Every one of these widths leaves row padding in a BMP: width 5 takes 15 bytes in 24-bit
        // colour, padded to 16, and 5 bytes in 8-bit, padded to 8. Width 257 also no longer fits
        // one byte.
        for (const std::uint16_t width : {1, 3, 5, 7, 257}) {
            const std::uint16_t height = 3;
            const std::size_t count = std::size_t{width} * height * (f.colour ? 3 : 1);
            const std::vector<std::uint16_t> samples = Pattern(count, f.bits);
            const std::string where = "tiff " + std::to_string(f.asTiff) + " colour " +
                                      std::to_string(f.colour) + " bits " + std::to_string(f.bits) +
                                      " width " + std::to_string(width);
            const std::string saved = dir.Path("saved");
            ASSERT_TRUE(SaveImage(
                {width, height, f.colour, f.bits},
                {samples, width, height, f.colour, f.asTiff ? std::uint8_t{1} : std::uint8_t{0}},
                saved))
                << where;

            // Import as the program does: the display bitmap, then the data file.
            ImageRecord record;
            record.width = width;
            record.height = height;
            record.isColour = f.colour;
            record.displayBitmapPath = dir.Path("disp.bmp");
            if (f.asTiff) {
                record.fileKind = 2;
                // Starts at 9, neither of the two valid answers, so a converter that fails to set
                // it is noticed.
                std::uint8_t colour = 9;
                ASSERT_EQ(TiffToDisplayBitmap(saved, record.displayBitmapPath, colour),
                          ConvertResult::Success)
                    << where;
                EXPECT_EQ(colour, f.colour) << where;
                // WriteSampleFile refuses 8-bit sources, so these are loaded from the saved TIFF
                // itself, while the deeper ones go through a sample file.
                if (f.bits == 8) {
                    record.dataKind = 2;
                    record.dataPath = saved;
                } else {
                    record.dataKind = 4;
                    record.dataPath = dir.Path("samples.bin");
                    std::uint32_t valid = 0;
                    ASSERT_TRUE(WriteSampleFile(saved, record.dataPath, true, valid)) << where;
                    // Detection is automatic here and must arrive at the depth the image was saved
                    // with, which relies on Pattern's samples 0 and 1.
                    EXPECT_EQ(valid, f.bits) << where;
                }
            } else {
                // No data kind or data path is set: for a BMP the loader takes its samples from
                // the display bitmap.
                record.fileKind = 1;
                std::uint8_t colour = 9;
                std::uint32_t bitCount = 0;
                ASSERT_EQ(BmpToDisplayBitmap(saved, record.displayBitmapPath, colour, bitCount),
                          ConvertResult::Success)
                    << where;
                EXPECT_EQ(bitCount, f.colour ? 24u : 8u) << where;
                EXPECT_EQ(colour, f.colour) << where;
            }
            // The filler shows up samples the loader skipped: 0xEEEE is above the 14-bit maximum
            // of 0x3FFF, so only a 16-bit pattern could contain it.
            PixelBuffer buffer(count, 0xEEEE);
            LoadPixels(record, buffer);
            EXPECT_EQ(buffer, samples) << where;
        }
    }
}

}  // namespace
}  // namespace nivora
