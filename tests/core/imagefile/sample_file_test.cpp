/*
 * Follows 16-bit samples from detection to loading. WriteSampleFile takes the number of valid bits
 * from the caller or, in automatic mode, from the samples, scales the samples down to it and
 * stores them as little-endian 16-bit values, colour as B, G, R. LoadPixels then picks the display
 * bitmap, the TIFF copy or the sample file by the record's kinds and fills the caller's buffer,
 * leaving alone what it cannot read.
 */
#include <gtest/gtest.h>

#include "image_bytes.h"
#include "imagefile/bmp_writer.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/sample_file.h"

namespace nivora {
namespace {

using test::Bytes;

TEST(DetectValidBits, LowBitsSharedWithTheFirstSample) {
    struct Row {
        std::vector<std::uint16_t> samples;
        std::uint32_t expected;
    };
    // The result is 16 less the number of low bits all samples share, in steps of two and never
    // below 8. 0x0040, 0x0080 and 0xFFC0 share six bits, giving 10; 0x0003 and 0x0007 share two
    // bits that are not zero, and still give 14. Empty and constant input give 8.
    const Row rows[] = {
        {{}, 8},
        {{0x1234, 0x1234, 0x1234}, 8},
        {{0x0105, 0x7705, 0xFF05}, 8},  // same low 8 bits, not zero
        {{0x0040, 0x0080, 0xFFC0}, 10},
        {{0x0010, 0x0020, 0xFFF0}, 12},
        {{0x0004, 0x0008}, 14},
        {{0x0003, 0x0007}, 14},
        {{0x0000, 0x0001}, 16},
        {{0x8000, 0x8000, 0x8001}, 16},  // the odd one is last
    };
    for (const Row& r : rows) EXPECT_EQ(DetectValidBits(r.samples), r.expected) << r.samples.size();
}

TEST(WriteSampleFile, ValidBitsDivideTheSamples) {
    struct Row {
        const char* name;
        Bytes file;
        bool automatic;
        std::uint32_t bitsIn;
        bool ok;
        std::uint32_t bitsOut;
        std::vector<std::uint16_t> values;  // the sample file, little-endian 16-bit
    };
    // One row as wide as the list, with the samples packed in the same byte order the header
    // announces.
    const auto mono = [](bool be, std::vector<std::uint16_t> v) {
        return test::SimpleTiff(be, static_cast<std::uint32_t>(v.size()), 1, {16}, 1,
                                test::Pack16(v, be));
    };
    // Samples are divided by 2^(16 - bits): with 12 bits 0xFFF0 becomes 4095, with 10 bits 0x0040
    // becomes 1, and with 8 bits 0x1234 becomes 0x12. An unknown count such as 9 is replaced by
    // 16, which leaves the samples as they are. Compressed, 8-bit and incomplete sources are
    // refused, so a short file that can still be displayed yields no sample file.
    const Row rows[] = {
        {"multiples of 16",
         mono(false, {0xFFF0, 0x1230, 0x0010}),
         true,
         16,
         true,
         12,
         {4095, 0x123, 1}},
        {"all equal", mono(false, {0x1234, 0x1234}), true, 16, true, 8, {0x12, 0x12}},
        {"automatic off, 16", mono(false, {0xFFF0, 0x0001}), false, 16, true, 16, {0xFFF0, 0x0001}},
        {"automatic off, 10", mono(false, {0xFFFF, 0x0040}), false, 10, true, 10, {1023, 1}},
        {"big-endian source", mono(true, {0x1234, 0xABCD}), false, 16, true, 16, {0x1234, 0xABCD}},
        {"unknown valid bits", mono(false, {0xFFFF}), false, 9, true, 16, {0xFFFF}},
        {"RGB 2 x 1",
         test::SimpleTiff(false, 2, 1, {16, 16, 16}, 2, test::Pack16({1, 2, 3, 4, 5, 6}, false)),
         false,
         16,
         true,
         16,
         {3, 2, 1, 6, 5, 4}},
        {"compressed",
         test::SimpleTiff(false, 1, 1, {16}, 1, Bytes(2), 5),
         false,
         16,
         false,
         16,
         {}},
        {"8-bit", test::SimpleTiff(false, 2, 1, {8}, 1, Bytes(2)), false, 16, false, 16, {}},
        {"one sample short",
         test::SimpleTiff(false, 2, 1, {16}, 1, Bytes(3)),
         false,
         16,
         false,
         16,
         {}},
    };
    test::ScratchDir dir;
    for (const Row& r : rows) {
        test::WriteBytes(dir.Path("in.tif"), r.file);
        // Without this, a row that wrote nothing could pass on the file left by the row before.
        // Removing a file that does not exist is no error.
        std::filesystem::remove(dir.Path("out.bin"));
        // The count goes in as the request and comes back as the one used, so it needs a copy of
        // its own.
        std::uint32_t bits = r.bitsIn;
        ASSERT_EQ(WriteSampleFile(dir.Path("in.tif"), dir.Path("out.bin"), r.automatic, bits), r.ok)
            << r.name;
        // A refused row promises nothing about the count or the output file, so neither is
        // checked.
        if (!r.ok) continue;
        EXPECT_EQ(bits, r.bitsOut) << r.name;
        EXPECT_EQ(test::ReadBytes(dir.Path("out.bin")), test::Pack16(r.values, false)) << r.name;
    }
}

TEST(LoadPixels, EverySourceOfTheTable) {
    test::ScratchDir dir;
    // Display bitmap of a 2 x 1 colour image: pixels (1,2,3), (4,5,6) as B, G, R.
    ASSERT_TRUE(
        WriteBmp24(dir.Path("disp.bmp"), std::vector<std::uint16_t>{1, 2, 3, 4, 5, 6}, 2, 1));
    // TIFF copies: RGB 12-bit of width 4, monochrome 8-bit big-endian.
    test::WriteBytes(dir.Path("rgb12.tiff"),
                     test::SimpleTiff(false, 4, 1, {12, 12, 12}, 2,
                                      {0x00, 0x10, 0x02, 0x00, 0x30, 0x04, 0x00, 0x50, 0x06, 0x00,
                                       0x70, 0x08, 0x00, 0x90, 0x0A, 0x00, 0xB0, 0x0C}));
    test::WriteBytes(dir.Path("mono8.tiff"), test::SimpleTiff(true, 2, 1, {8}, 1, {7, 9}));
    // Sample files: written from a 16-bit TIFF with 12 valid bits.
    test::WriteBytes(dir.Path("m16.tif"),
                     test::SimpleTiff(false, 2, 1, {16}, 1, test::Pack16({0xFFF0, 0x0020}, false)));
    // Twelve valid bits divide by 16, so 0xFFF0 and 0x0020 are stored as 4095 and 2, the values
    // the monochrome sample file row expects.
    std::uint32_t bits = 12;
    ASSERT_TRUE(WriteSampleFile(dir.Path("m16.tif"), dir.Path("mono.bin"), false, bits));
    test::WriteBytes(dir.Path("rgb.bin"), test::Pack16({10, 20, 30, 40, 50, 60}, false));
    // Three of the six samples a 2 x 1 colour image needs.
    test::WriteBytes(dir.Path("short.bin"), test::Pack16({10, 20, 30}, false));

    struct Row {
        const char* name;
        std::uint8_t isColour;
        std::uint32_t fileKind, dataKind;
        std::uint16_t width;
        std::string file;
        std::vector<std::uint16_t> expected;
    };
    // The 12-bit copy packs two samples into three bytes, high bits first: 00 10 02 is 1 and 2.
    // Its R, G, B order is turned into B, G, R, so 1, 2, 3 loads as 3, 2, 1. A sample file is
    // already in that order and is taken as it stands. A monochrome BMP is read from a 24-bit
    // bitmap, one sample per pixel: 1 and 4.
    const Row rows[] = {
        {"colour BMP", 1, 1, 0, 2, "disp.bmp", {1, 2, 3, 4, 5, 6}},
        {"colour TIFF copy", 1, 2, 2, 4, "rgb12.tiff", {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}},
        {"colour sample file", 1, 3, 4, 2, "rgb.bin", {10, 20, 30, 40, 50, 60}},
        {"mono BMP", 0, 1, 0, 2, "disp.bmp", {1, 4}},
        {"mono TIFF copy", 0, 3, 3, 2, "mono8.tiff", {7, 9}},
        {"mono sample file", 0, 2, 4, 2, "mono.bin", {4095, 2}},
        {"unknown combination", 0, 2, 0, 2, "mono.bin", {0xEE, 0xEE}},
        {"missing file", 0, 2, 4, 2, "none.bin", {0xEE, 0xEE}},
        {"short sample file", 1, 2, 4, 2, "short.bin", {10, 20, 30, 0xEE, 0xEE, 0xEE}},
    };
    for (const Row& r : rows) {
        ImageRecord record;
        record.isColour = r.isColour;
        record.fileKind = r.fileKind;
        record.dataKind = r.dataKind;
        record.width = r.width;
        record.height = 1;
        // Both paths name the same file, so the kinds alone decide how it is read.
        record.displayBitmapPath = dir.Path(r.file);
        record.dataPath = dir.Path(r.file);
        // The filler marks samples that were not loaded: all of them for a missing file or unknown
        // combination, and those after the third for the short file.
        PixelBuffer buffer(PixelCount(record), 0xEE);
        LoadPixels(record, buffer);
        EXPECT_EQ(buffer, r.expected) << r.name;
    }
}

}  // namespace
}  // namespace nivora
