#include <gtest/gtest.h>

#include "image_bytes.h"
#include "imagefile/checked_alloc.h"
#include "imagefile/display_bitmap.h"
#include "imagefile/image_preparation.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/sample_file.h"
#include "malformed_inputs.h"

namespace nivora {
namespace {

// Each file ends in its stated result, and every path the import takes over it (facts,
// sample file, display bitmap) ends cleanly.
TEST(MalformedInputs, EachEndsInItsResult) {
    test::ScratchDir dir;
    for (const test::MalformedInput& m : test::MalformedInputs()) {
        const std::string in = dir.Path(m.name);
        test::WriteBytes(in, m.bytes);
        std::uint8_t colour = 0;
        std::uint32_t bits = 0;
        const ConvertResult got = m.reader == test::Reader::Bmp
                                      ? BmpToDisplayBitmap(in, dir.Path("out.bmp"), colour, bits)
                                      : TiffToDisplayBitmap(in, dir.Path("out.bmp"), colour);
        EXPECT_EQ(got, m.display) << m.name;
        if (m.reader == test::Reader::Tiff) {
            // Passed by reference and changed by the writer, so it is set afresh for each file.
            std::uint32_t valid = 16;
            EXPECT_EQ(WriteSampleFile(in, dir.Path("out.bin"), true, valid), m.sampleFile)
                << m.name;
        }
        PreparationInput input;
        input.path = in;
        input.displayBitmapPath = dir.Path("p.bmp");
        input.tiffCopyPath = dir.Path("p.tiff");
        input.sampleFilePath = dir.Path("p.bin");
        ImageRecord record;
        // Nothing is asserted about the outcome; the call only has to return for every file,
        // whatever its fault.
        PrepareImageFiles(input, record);
    }
}

TEST(MalformedInputs, SamplesPastTheEndAreZero) {
    test::ScratchDir dir;
    std::uint8_t colour = 0;
    // 16-bit little-endian TIFF, 2 x 1, missing the high byte of its last sample.
    test::Bytes tif = test::SimpleTiff(false, 2, 1, {16}, 1, {0x00, 0xAB, 0x00, 0xCD});
    tif.pop_back();
    test::WriteBytes(dir.Path("b.tif"), tif);
    ASSERT_EQ(TiffToDisplayBitmap(dir.Path("b.tif"), dir.Path("b.out"), colour),
              ConvertResult::Success);
    const test::Bytes out2 = test::ReadBytes(dir.Path("b.out"));
    EXPECT_EQ((test::Bytes(out2.begin() + 54, out2.begin() + 60)),
              (test::Bytes{0xAB, 0xAB, 0xAB, 0, 0, 0}));
}

// A frame that needs more than may be allocated is refused, not aborted.
TEST(MalformedInputs, BufferOverTheMemoryLimitIsRefused) {
    ImageRecord record;
    record.width = 64;
    record.height = 64;
    record.isColour = 1;
    PixelBuffer buffer;
    // The frame has 3 * 64 * 64 = 12288 samples, over 1024 bytes at any sample size. The limit
    // outlives the call, so it is put back to 0 before the second attempt, which must then
    // succeed.
    SetAllocationLimitBytesForTesting(1024);
    const bool small = AllocatePixelBuffer(record, buffer);
    SetAllocationLimitBytesForTesting(0);
    EXPECT_FALSE(small);
    EXPECT_TRUE(buffer.empty());
    EXPECT_TRUE(AllocatePixelBuffer(record, buffer));
    EXPECT_EQ(buffer.size(), 3u * 64 * 64);
}

}  // namespace
}  // namespace nivora
