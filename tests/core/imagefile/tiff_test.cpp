/*
 * Checks TIFF reading, conversion to a display bitmap and image saving on small files built byte
 * by byte. ReadTiffInfo fills a TiffInfo from the directory, and the pixel readers need that info
 * and the same source to decode samples into a buffer the caller has sized. TiffToDisplayBitmap
 * goes from one file path to another and answers with a ConvertResult. SaveImage works in the
 * other direction, and its TIFF output is read back through ReadTiffInfo. Several tests loop over
 * a table whose rows carry a name, so that a failure says which case broke.
 */
#include <gtest/gtest.h>

#include "image_bytes.h"
#include "imagefile/display_bitmap.h"
#include "imagefile/image_save.h"
#include "imagefile/tiff_format.h"
#include "imagefile/tiff_pixels.h"

namespace nivora {
namespace {

using test::Bytes;
using test::TiffEntry;

// Folds every status other than Ok into false. The info stays with the caller, who can check what
// a failed read left in it.
bool Read(const Bytes& bytes, TiffInfo& info) {
    MemorySource source(bytes);
    return ReadTiffInfo(source, info) == ReadStatus::Ok;
}

// Version 43 instead of 42 marks a BigTIFF, which is refused. The preset width of 77 must survive,
// so a failed header check may not touch the caller's info.
TEST(ReadTiffInfo, HeaderByteOrderAndBitsLayout) {
    Bytes ii43 = test::SimpleTiff(false, 1, 1, {8}, 1, {0});
    ii43[2] = 43;
    TiffInfo untouched;
    untouched.width = 77;
    EXPECT_FALSE(Read(ii43, untouched));
    EXPECT_EQ(untouched.width, 77u);

    // The expected bits show how the four places are filled: three or four BitsPerSample values go
    // in from the front, but a single value goes into the last place, with zeros before it. Two
    // values, {16, 16}, also end up as {0, 0, 0, 16}.
    struct Row {
        const char* name;
        Bytes file;
        std::array<std::uint16_t, 4> bits;
        bool bigEndian;
    };
    const Row rows[] = {
        {"mono 12, MM", test::SimpleTiff(true, 3, 2, {12}, 1, Bytes(9)), {0, 0, 0, 12}, true},
        {"RGB 8,8,8", test::SimpleTiff(false, 3, 2, {8, 8, 8}, 2, Bytes(18)), {8, 8, 8, 0}, false},
        {"four values",
         test::SimpleTiff(false, 1, 1, {8, 8, 8, 8}, 2, Bytes(4)),
         {8, 8, 8, 8},
         false},
        {"two inline values",
         test::SimpleTiff(true, 1, 1, {16, 16}, 1, Bytes(4)),
         {0, 0, 0, 16},
         true},
    };
    for (const Row& r : rows) {
        TiffInfo info;
        // An ASSERT ends the whole test here, since the checks below mean nothing on an info that
        // was not filled.
        ASSERT_TRUE(Read(r.file, info)) << r.name;
        EXPECT_EQ(info.bits, r.bits) << r.name;
        EXPECT_EQ(info.bigEndian, r.bigEndian) << r.name;
        EXPECT_EQ(info.compression, 1) << r.name;
        EXPECT_EQ(info.resolutionUnit, 2) << r.name;  // default: no tag
    }
}

// The values are chosen so that a wrong byte order cannot pass: 300 is 0x012C and would read as
// 0x2C01, 11,265. Two SHORT values exactly fill the four bytes of an entry's value field, while a
// rational takes eight and has to lie elsewhere.
TEST(ReadTiffInfo, InlineAndOffsetValuesInBothByteOrders) {
    for (const bool be : {false, true}) {
        // SHORT sizes inline, two SHORT strip offsets inline, a rational from an offset.
        const Bytes file = test::BuildTiff(be,
                                           {{256, 3, {300}},
                                            {257, 3, {200}},
                                            {258, 3, {16}},
                                            {262, 3, {1}},
                                            {273, 3, {1234, 999}},
                                            {278, 3, {17}},
                                            {282, 5, {72, 5}},
                                            {296, 3, {3}},
                                            {33432, 2, {'a', 'b', 'c', 'd', 'e', 'f'}}},  // skipped
                                           {});
        TiffInfo info;
        ASSERT_TRUE(Read(file, info)) << be;
        EXPECT_EQ(info.width, 300u);
        EXPECT_EQ(info.height, 200u);
        // With two strip offsets in the file, stripOffset is the first one.
        EXPECT_EQ(info.stripOffset, 1234u);
        EXPECT_EQ(info.rowsPerStrip, 17u);
        EXPECT_EQ(info.xResolution, (std::array<std::uint32_t, 2>{72, 5}));
        EXPECT_EQ(info.resolutionUnit, 3);
        EXPECT_EQ(info.photometric, 1);
    }
}

// A frame of single-row strips has as many strips as rows: the strip tables have the tile
// tables' limit of 4 MiB, the other tags 8,192 bytes.
TEST(ReadTiffInfo, StripTablesUpTo4MiB) {
    // At four bytes an offset, 2,049 strips take 8,196 bytes, just over the limit of the other
    // tags, and 1 << 20 strips take exactly 4 MiB. One strip more is four bytes too many and must
    // be refused.
    for (const std::uint32_t strips : {2049u, 3000u, 1u << 20, (1u << 20) + 1}) {
        std::vector<std::uint32_t> offsets(strips, 0);
        // Only the first offset differs from zero, so stripOffset can have come from no other
        // entry.
        offsets[0] = 4321;
        const Bytes file =
            test::BuildTiff(false, {{256, 4, {1}}, {257, 4, {strips}}, {273, 4, offsets}}, {});
        TiffInfo info;
        EXPECT_EQ(Read(file, info), strips <= (1u << 20)) << strips;
        if (strips <= (1u << 20)) {
            EXPECT_EQ(info.stripOffset, 4321u);
            EXPECT_EQ(info.strips.offsets.size(), strips);
        }
    }
    // 4,097 SHORT values take 8,194 bytes, two more than the 8,192 allowed. Far longer strip
    // tables pass above, so the limit follows the tag and not the file.
    const Bytes bits = test::BuildTiff(
        false, {{256, 4, {1}}, {257, 4, {1}}, {258, 3, std::vector<std::uint32_t>(4097, 8)}}, {});
    TiffInfo info;
    EXPECT_FALSE(Read(bits, info));
}

TEST(TiffPixelReaders, PackedAndByteOrderedSamples) {
    // One file with its expected samples from both readers. The RGB reader also takes monochrome
    // files and repeats each value three times, which is why every row has rgb values but not
    // every row has mono values.
    struct Row {
        const char* name;
        Bytes file;
        std::vector<std::uint16_t> mono;  // empty: not monochrome
        std::vector<std::uint16_t> rgb;
    };
    // Packed 12-bit samples come high bits first: AB CD EF is 0xABC and then 0xDEF. Colour leaves
    // the reader in the order blue, green, red, so the big-endian bytes 01 02 03 04 05 06 give
    // 0x0506, 0x0304, 0x0102.
    const Row rows[] = {
        {"12-bit pair",
         test::SimpleTiff(false, 2, 1, {12}, 1, {0xAB, 0xCD, 0xEF}),
         {0xABC, 0xDEF},
         {0xABC, 0xABC, 0xABC, 0xDEF, 0xDEF, 0xDEF}},
        // 3 x 1 has an odd count: the last value comes from the first 1.5 bytes of a pair.
        {"12-bit odd count",
         test::SimpleTiff(false, 3, 1, {12}, 1, {0x12, 0x34, 0x56, 0x78, 0x90}),
         {0x123, 0x456, 0x789},
         {0x123, 0x123, 0x123, 0x456, 0x456, 0x456, 0x789, 0x789, 0x789}},
        // Every row starts on a whole byte: a 3 x 2 image is two rows of 5 bytes, each
        // ending in half a byte of padding.
        {"12-bit rows padded to bytes",
         test::SimpleTiff(false, 3, 2, {12}, 1,
                          {0x00, 0x10, 0x02, 0x00, 0x3F, 0x00, 0x40, 0x05, 0x00, 0x6F}),
         {1, 2, 3, 4, 5, 6},
         {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6}},
        {"16-bit big-endian",
         test::SimpleTiff(true, 1, 1, {16}, 1, {0x12, 0x34}),
         {0x1234},
         {0x1234, 0x1234, 0x1234}},
        {"16-bit little-endian",
         test::SimpleTiff(false, 1, 1, {16}, 1, {0x12, 0x34}),
         {0x3412},
         {0x3412, 0x3412, 0x3412}},
        {"8-bit RGB to BGR",
         test::SimpleTiff(false, 2, 1, {8, 8, 8}, 2, {1, 2, 3, 4, 5, 6}),
         {},
         {3, 2, 1, 6, 5, 4}},
        {"16-bit RGB big-endian",
         test::SimpleTiff(true, 1, 1, {16, 16, 16}, 2, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06}),
         {},
         {0x0506, 0x0304, 0x0102}},
        // Four RGB pixels of 12 bits: two 9-byte groups, values R, G, B, R, G, B.
        {"12-bit RGB width 4",
         test::SimpleTiff(false, 4, 1, {12, 12, 12}, 2,
                          {0x00, 0x10, 0x02, 0x00, 0x30, 0x04, 0x00, 0x50, 0x06, 0x00, 0x70, 0x08,
                           0x00, 0x90, 0x0A, 0x00, 0xB0, 0x0C}),
         {},
         {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}},
        // Several strips stored one after another read like one.
        {"8-bit, two strips",
         test::BuildTiff(false,
                         {{256, 4, {2}},
                          {257, 4, {2}},
                          {258, 3, {8}},
                          {262, 3, {1}},
                          {273, 4, {test::kPixelOffset, test::kPixelOffset + 2}},
                          {278, 4, {1}},
                          {279, 4, {2, 2}}},
                         {9, 8, 7, 6}),
         {9, 8, 7, 6},
         {9, 9, 9, 8, 8, 8, 7, 7, 7, 6, 6, 6}},
    };
    for (const Row& r : rows) {
        MemorySource source(r.file);
        TiffInfo info;
        ASSERT_EQ(ReadTiffInfo(source, info), ReadStatus::Ok) << r.name;
        // The buffers get exactly the expected number of samples, and 0xEEEE makes an element the
        // reader skipped stand out.
        std::vector<std::uint16_t> rgb(r.rgb.size(), 0xEEEE);
        EXPECT_EQ(ReadTiffRgbPixels(source, info, rgb), ReadStatus::Ok) << r.name;
        EXPECT_EQ(rgb, r.rgb) << r.name;
        // For colour files the mono list is empty and the mono reader is not called.
        if (!r.mono.empty()) {
            std::vector<std::uint16_t> mono(r.mono.size(), 0xEEEE);
            EXPECT_EQ(ReadTiffMonoPixels(source, info, mono), ReadStatus::Ok) << r.name;
            EXPECT_EQ(mono, r.mono) << r.name;
        }
    }
}

// When a file has more than one problem, the result must name the right one. A compressed file is
// reported as Compressed even if reading its directory failed, whichever of the two tags comes
// first.
TEST(TiffToDisplayBitmap, ResultCodes) {
    const Bytes px(3, 0);
    // Compression 2 stands ahead of a ColorMap of 4,097 values, 8,194 bytes, which makes the read
    // fail after the compression is known.
    std::vector<TiffEntry> compressedThenOversized = {
        {256, 4, {1}}, {257, 4, {1}}, {258, 3, {8}},
        {259, 3, {2}}, {262, 3, {1}}, {320, 3, std::vector<std::uint32_t>(4097, 0)}};
    std::vector<TiffEntry> oversized = compressedThenOversized;
    // Entry 3 is the Compression tag. With 1, uncompressed, only the oversized tag is left as a
    // problem, and the result changes to InvalidFile.
    oversized[3].values = {1};
    // 4,097 BitsPerSample values (8,194 bytes) ahead of the Compression tag: the read fails,
    // but the tags after the oversized one are still read.
    const std::vector<TiffEntry> oversizedThenCompressed = {
        {256, 4, {1}}, {257, 4, {1}}, {258, 3, std::vector<std::uint32_t>(4097, 8)},
        {259, 3, {2}}, {262, 3, {1}}, {273, 4, {test::kPixelOffset}}};
    struct Row {
        const char* name;
        Bytes file;
        ConvertResult expected;
    };
    // Compressed stands for a codec or predictor that is not read at all, InvalidFile for one that
    // is read but whose bytes are broken. The last row is the plain case that has to succeed, so
    // the others cannot fail merely because of how the files are built.
    const Row rows[] = {
        // CCITT RLE: a codec this program does not read, though libtiff has it.
        {"CCITT", test::SimpleTiff(false, 1, 1, {8}, 1, px, 2), ConvertResult::Compressed},
        {"JPEG 2000, not built in", test::SimpleTiff(false, 1, 1, {8}, 1, px, 34712),
         ConvertResult::Compressed},
        {"Deflate, floating-point predictor",
         test::BuildTiff(false,
                         {{256, 4, {1}}, {257, 4, {1}}, {258, 3, {8}}, {259, 3, {8}}, {262, 3, {1}},
                          {273, 4, {test::kPixelOffset}}, {279, 4, {3}}, {317, 3, {3}}},
                         px),
         ConvertResult::Compressed},
        // Read now, so stored bytes that do not decode make a bad file.
        {"LZW that does not decode", test::SimpleTiff(false, 1, 1, {8}, 1, px, 5),
         ConvertResult::InvalidFile},
        {"Deflate that does not decode", test::SimpleTiff(false, 1, 1, {8}, 1, px, 8),
         ConvertResult::InvalidFile},
        {"Compression 0, 8-bit", test::SimpleTiff(false, 1, 1, {8}, 1, px, 0),
         ConvertResult::InvalidFile},
        {"compressed, read failed", test::BuildTiff(false, compressedThenOversized, px),
         ConvertResult::Compressed},
        {"read failed", test::BuildTiff(false, oversized, px), ConvertResult::InvalidFile},
        {"oversized tag, then compressed", test::BuildTiff(false, oversizedThenCompressed, px),
         ConvertResult::Compressed},
        {"CMYK", test::SimpleTiff(false, 1, 1, {8, 8, 8, 8}, 5, Bytes(4)), ConvertResult::Cmyk},
        {"white is zero", test::SimpleTiff(false, 1, 1, {8}, 0, px), ConvertResult::NotSupported},
        {"palette", test::SimpleTiff(false, 1, 1, {8}, 3, px), ConvertResult::NotSupported},
        {"10-bit", test::SimpleTiff(false, 1, 1, {10}, 1, px), ConvertResult::NotSupported},
        {"mono 8", test::SimpleTiff(false, 1, 1, {8}, 1, px), ConvertResult::Success},
    };
    test::ScratchDir dir;
    for (const Row& r : rows) {
        test::WriteBytes(dir.Path("in.tif"), r.file);
        std::uint8_t colour = 0;
        // EXPECT lets the loop go on, so one wrong code does not hide the rows after it.
        EXPECT_EQ(TiffToDisplayBitmap(dir.Path("in.tif"), dir.Path("out.bmp"), colour), r.expected)
            << r.name;
    }
    std::uint8_t colour = 0;
    // A path that cannot be opened counts as NotSupported, not as InvalidFile.
    EXPECT_EQ(TiffToDisplayBitmap(dir.Path("none.tif"), dir.Path("out.bmp"), colour),
              ConvertResult::NotSupported);

    // 40,000 x 40,000 is a valid record size, but its display bitmap (4.8 GB) is more than a
    // BMP can hold: refused as not supported, the same whether the bitmap is written or only
    // judged. The file is sparse: only its directory is written.
    {
        const std::string big = dir.Path("big.tif");
        // Three bytes for each of 1.6 billion pixels make 4.8 billion bytes, above the
        // 4,294,967,295 that a 32-bit BMP size field can hold. The strip's own byte count of 1.6
        // billion still fits its 32-bit tag.
        test::WriteBytes(big, test::BuildTiff(false,
                                              {{256, 4, {40000}},
                                               {257, 4, {40000}},
                                               {258, 3, {8}},
                                               {262, 3, {1}},
                                               {273, 4, {test::kPixelOffset}},
                                               {277, 3, {1}},
                                               {279, 4, {40000u * 40000u}}},
                                              px));
        // Growing the file adds zeros, so the test needs no buffer for the samples.
        std::filesystem::resize_file(big, std::uint64_t{40000} * 40000);
        EXPECT_EQ(TiffToDisplayBitmap(big, dir.Path("big.bmp"), colour),
                  ConvertResult::NotSupported);
        // A refusal must not leave an empty or partial bitmap behind.
        EXPECT_FALSE(std::filesystem::exists(dir.Path("big.bmp")));
        auto file = FileSource::Open(big);
        ASSERT_TRUE(file);
        // The judging call gets an open source and no output path, and has to agree with the real
        // conversion.
        EXPECT_EQ(JudgeTiffForDisplay(*file), ConvertResult::NotSupported);
    }
}

// A sample is cut to its top eight bits, not rounded: 0xABC becomes 0xAB, and the big-endian red
// value 0x1122 becomes 0x11, stored last because a BMP pixel starts with blue.
TEST(TiffToDisplayBitmap, TopEightBitsOfEachDepth) {
    struct Row {
        const char* name;
        Bytes file;
        std::uint8_t colour;
        Bytes bgr;  // first pixel of the display bitmap
    };
    const Row rows[] = {
        {"8-bit unchanged", test::SimpleTiff(false, 1, 1, {8}, 1, {0x5A}), 0, {0x5A, 0x5A, 0x5A}},
        {"12-bit 0xABC",
         test::SimpleTiff(false, 1, 1, {12}, 1, {0xAB, 0xC0}),
         0,
         {0xAB, 0xAB, 0xAB}},
        {"16-bit RGB",
         test::SimpleTiff(true, 1, 1, {16, 16, 16}, 2, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}),
         1,
         {0x55, 0x33, 0x11}},
    };
    test::ScratchDir dir;
    for (const Row& r : rows) {
        test::WriteBytes(dir.Path("in.tif"), r.file);
        // The value 9 is neither of the two expected results, so a conversion that forgets to set
        // the flag is noticed.
        std::uint8_t colour = 9;
        ASSERT_EQ(TiffToDisplayBitmap(dir.Path("in.tif"), dir.Path("out.bmp"), colour),
                  ConvertResult::Success);
        EXPECT_EQ(colour, r.colour) << r.name;
        const Bytes out = test::ReadBytes(dir.Path("out.bmp"));
        // 58 bytes are 54 of headers and one row of one pixel, three bytes padded to four.
        // Monochrome input gives the same size, as its bitmap has 24 bits per pixel too.
        ASSERT_EQ(out.size(), 58u) << r.name;
        EXPECT_EQ(Bytes(out.begin() + 54, out.begin() + 57), r.bgr) << r.name;
    }
}

TEST(SaveImage, WriterAndScalingByDepth) {
    test::ScratchDir dir;
    const std::string path = dir.Path("out");
    // Puts the same size and colour flag into header and data, so the only mismatch a caller can
    // make is in the number of samples. Every call writes to the same path, so each result has to
    // be read before the next save.
    auto save = [&](std::uint16_t w, std::uint16_t h, std::uint8_t colour, std::uint32_t bits,
                    std::uint8_t asTiff, std::vector<std::uint16_t> samples) {
        SaveImageHeader header{w, h, colour, bits};
        SaveImageData data{std::move(samples), w, h, colour, asTiff};
        return SaveImage(header, data, path);
    };

    // 12-bit monochrome as TIFF: 16 bits per sample, 4095 moved to the top bits.
    ASSERT_TRUE(save(2, 1, 0, 12, 1, {4095, 1}));
    Bytes t = test::ReadBytes(path);
    // The directory ends at 158: 8 bytes of header, 2 of entry count, 12 entries of 12 bytes and 4
    // for the next directory's offset. Two rationals of 8 bytes bring the strip to 174, and two
    // 16-bit samples follow it.
    ASSERT_EQ(t.size(), 174u + 4);
    EXPECT_EQ(test::Le16(t, 8), 12);                  // entries
    // Entry n starts at 10 + 12n with its tag, and its value field lies 8 bytes further on.
    EXPECT_EQ(test::Le16(t, 10 + 2 * 12), 258);       // third entry
    EXPECT_EQ(test::Le16(t, 10 + 2 * 12 + 8), 16);    // BitsPerSample
    EXPECT_EQ(test::Le32(t, 10 + 5 * 12 + 8), 174u);  // StripOffsets
    // Twelve bits move up by four: 4095 becomes 0xFFF0 and 1 becomes 0x0010.
    EXPECT_EQ(test::Le16(t, 174), 0xFFF0);
    EXPECT_EQ(test::Le16(t, 176), 0x0010);
    TiffInfo info;
    ASSERT_TRUE(Read(t, info));
    EXPECT_EQ(info.bits[3], 16);
    // A missing tag would read as 2, so the 1 proves that the unit was written.
    EXPECT_EQ(info.resolutionUnit, 1);
    EXPECT_EQ(info.xResolution, (std::array<std::uint32_t, 2>{1, 1}));

    // RGB 8-bit as TIFF: strip at 180, 3 x w x h bytes, R, G, B in the file.
    ASSERT_TRUE(save(2, 1, 1, 8, 1, {1, 2, 3, 4, 5, 6}));
    t = test::ReadBytes(path);
    // Three BitsPerSample values do not fit in an entry. Their 6 bytes at 158 push the strip from
    // 174 to 180.
    EXPECT_EQ(test::Le32(t, 10 + 5 * 12 + 8), 180u);
    EXPECT_EQ(test::Le32(t, 10 + 8 * 12 + 8), 6u);
    EXPECT_EQ(test::Le32(t, 10 + 2 * 12 + 8), 158u);  // BitsPerSample values at 158
    EXPECT_EQ(test::Le16(t, 158), 8);
    // Samples in memory are blue first and a TIFF stores red first, so each group of three is
    // reversed.
    EXPECT_EQ((Bytes(t.begin() + 180, t.end())), (Bytes{3, 2, 1, 6, 5, 4}));

    // 14-bit monochrome as BMP: an 8-bit BMP, samples shifted right by 6.
    ASSERT_TRUE(save(1, 1, 0, 14, 0, {16383}));
    t = test::ReadBytes(path);
    EXPECT_EQ(test::Le16(t, 28), 8);
    // An 8-bit BMP has 256 palette entries of 4 bytes after its 54 header bytes, so the pixels
    // start at 1078. 16383 >> 6 is 255.
    EXPECT_EQ(t.at(1078), 255);
    // 10-bit colour as BMP: divided by 4.
    ASSERT_TRUE(save(1, 1, 1, 10, 0, {1023, 512, 4}));
    t = test::ReadBytes(path);
    EXPECT_EQ(test::Le16(t, 28), 24);
    // 1023, 512 and 4 become 255, 128 and 1. The order stays, since memory and BMP both have blue
    // first.
    EXPECT_EQ((Bytes(t.begin() + 54, t.begin() + 57)), (Bytes{255, 128, 1}));

    // Depths of 9 and 11 bits are refused, here once for each output format.
    EXPECT_FALSE(save(1, 1, 0, 9, 1, {1}));
    EXPECT_FALSE(save(1, 1, 0, 11, 0, {1}));
    EXPECT_FALSE(save(2, 2, 0, 8, 0, {1}));  // fewer samples than the size says
}

}  // namespace
}  // namespace nivora
