#include <gtest/gtest.h>

#include "image_bytes.h"
#include "imagefile/bmp_loaders.h"
#include "imagefile/bmp_writer.h"
#include "imagefile/display_bitmap.h"

namespace nivora {
namespace {

using test::BmpSpec;
using test::Bytes;

TEST(BmpToDisplayBitmap, ResultCodesByDepthAndCompression) {
    struct Row {
        const char* name;
        BmpSpec spec;
        ConvertResult expected;
    };
    const Row rows[] = {
        {"1-bit", {1, 1, 1, 0, 40, {}, Bytes(4)}, ConvertResult::OneBitBmp},
        {"1-bit compressed", {1, 1, 1, 1, 40, {}, Bytes(4)}, ConvertResult::OneBitBmp},
        {"4-bit", {1, 1, 4, 0, 40, {}, Bytes(4)}, ConvertResult::FourBitBmp},
        {"4-bit RLE", {1, 1, 4, 2, 40, {}, Bytes(4)}, ConvertResult::FourBitBmp},
        {"8-bit RLE", {1, 1, 8, 1, 40, {}, Bytes(4)}, ConvertResult::Compressed},
        {"24-bit bitfields", {1, 1, 24, 3, 40, {}, Bytes(4)}, ConvertResult::Compressed},
        {"16-bit", {1, 1, 16, 0, 40, {}, Bytes(4)}, ConvertResult::NotSupported},
        {"24-bit", {1, 1, 24, 0, 40, {}, Bytes(4)}, ConvertResult::Success},
    };
    test::ScratchDir dir;
    for (const Row& r : rows) {
        test::WriteBytes(dir.Path("in.bmp"), test::BuildBmp(r.spec));
        std::uint8_t colour = 9;
        std::uint32_t bits = 0;
        EXPECT_EQ(BmpToDisplayBitmap(dir.Path("in.bmp"), dir.Path("out.bmp"), colour, bits),
                  r.expected)
            << r.name;
        EXPECT_EQ(bits, r.spec.bitCount) << r.name;
    }
    Bytes ba = test::BuildBmp({});
    ba[1] = 'A';
    test::WriteBytes(dir.Path("ba.bmp"), ba);
    std::uint8_t colour = 0;
    std::uint32_t bits = 0;
    EXPECT_EQ(BmpToDisplayBitmap(dir.Path("ba.bmp"), dir.Path("o.bmp"), colour, bits),
              ConvertResult::InvalidFile);
    EXPECT_EQ(BmpToDisplayBitmap(dir.Path("missing.bmp"), dir.Path("o.bmp"), colour, bits),
              ConvertResult::NotSupported);

    // A 32-bit 40,000 x 40,000 source (sparse: headers only) would need a 4.8 GB display
    // bitmap, more than a BMP holds: refused whether written or only judged.
    const std::string big = dir.Path("big.bmp");
    test::WriteBytes(big, test::BuildBmp({40000, 40000, 32, 0, 40, {}, {}}));
    std::filesystem::resize_file(big, 54 + std::uint64_t{40000} * 40000 * 4);
    EXPECT_EQ(BmpToDisplayBitmap(big, dir.Path("big_out.bmp"), colour, bits),
              ConvertResult::NotSupported);
    auto file = FileSource::Open(big);
    ASSERT_TRUE(file);
    DisplayFacts facts;
    EXPECT_EQ(DecodeBmpForDisplay(*file, nullptr, facts), ConvertResult::NotSupported);
}

// The three depths turn into the same 24-bit picture; the colour flag follows the pixels.
TEST(BmpToDisplayBitmap, DepthsGiveTheirDisplayBitmapAndColourFlag) {
    // 5 x 2 (a padded width), top row first: B, G, R.
    std::vector<std::uint8_t> bgr(30);
    for (std::size_t i = 0; i < bgr.size(); ++i) bgr[i] = static_cast<std::uint8_t>(10 + i);
    const Bytes expectedRows = test::Bmp24Rows(bgr, 5, 2);
    test::ScratchDir dir;

    // 24 bits: a byte copy, whatever the header size says.
    BmpSpec s24{5, 2, 24, 0, 124, {}, expectedRows};
    const Bytes src24 = test::BuildBmp(s24);
    test::WriteBytes(dir.Path("a.bmp"), src24);
    std::uint8_t colour = 0;
    std::uint32_t bits = 0;
    ASSERT_EQ(BmpToDisplayBitmap(dir.Path("a.bmp"), dir.Path("a.out"), colour, bits),
              ConvertResult::Success);
    EXPECT_EQ(test::ReadBytes(dir.Path("a.out")), src24);
    EXPECT_EQ(colour, 1);

    // 32 bits, top-down: the fourth byte is dropped and the rows come out bottom-up.
    Bytes rows32;
    for (std::size_t p = 0; p < 10; ++p) {
        rows32.insert(rows32.end(), {bgr[3 * p], bgr[3 * p + 1], bgr[3 * p + 2], 0xEE});
    }
    test::WriteBytes(dir.Path("b.bmp"), test::BuildBmp({5, -2, 32, 0, 40, {}, rows32}));
    ASSERT_EQ(BmpToDisplayBitmap(dir.Path("b.bmp"), dir.Path("b.out"), colour, bits),
              ConvertResult::Success);
    const Bytes out32 = test::ReadBytes(dir.Path("b.out"));
    ASSERT_EQ(out32.size(), 54 + expectedRows.size());
    EXPECT_EQ(Bytes(out32.begin() + 54, out32.end()), expectedRows);
    EXPECT_EQ(bits, 32u);

    // 8 bits: grey palette is monochrome; one coloured entry counts only when a pixel uses it.
    std::vector<std::uint32_t> palette(256);
    for (std::uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010101u;
    palette[200] = 0x00FF0000;                                              // red
    const Bytes grey8 = {1, 2, 3, 4, 5, 0, 0, 0, 6, 7, 8, 9, 10, 0, 0, 0};  // rows of 5 + 3 padding
    Bytes coloured8 = grey8;
    coloured8[2] = 200;
    struct Case {
        const Bytes* rows;
        std::uint8_t colour;
    };
    for (const Case& c : {Case{&grey8, 0}, Case{&coloured8, 1}}) {
        test::WriteBytes(dir.Path("c.bmp"), test::BuildBmp({5, 2, 8, 0, 40, palette, *c.rows}));
        ASSERT_EQ(BmpToDisplayBitmap(dir.Path("c.bmp"), dir.Path("c.out"), colour, bits),
                  ConvertResult::Success);
        EXPECT_EQ(colour, c.colour);
        const Bytes out = test::ReadBytes(dir.Path("c.out"));
        ASSERT_EQ(out.size(), 54u + 32u);
        // File row 0 is the bottom row: pixel (0, bottom) has index 1, grey 1.
        EXPECT_EQ(out[54], 1);
        EXPECT_EQ(out[54 + 6], c.colour ? 0 : 3);    // blue of index 3 or of red
        EXPECT_EQ(out[54 + 8], c.colour ? 255 : 3);  // red
    }
}

// The palette follows the info header of any size (108 and 124 bytes are what image tools
// write by default), holds biClrUsed entries, and must be in the file.
TEST(BmpToDisplayBitmap, PaletteFollowsTheInfoHeader) {
    std::vector<std::uint32_t> grey(256);
    for (std::uint32_t i = 0; i < 256; ++i) grey[i] = i * 0x010101u;
    const Bytes row = {3, 200, 255, 0};  // 3 pixels and a padding byte
    struct Row {
        const char* name;
        BmpSpec spec;
        ConvertResult expected;
        Bytes bgr;  // the display bitmap's pixels
    };
    const Row rows[] = {
        {"v4 header",
         {3, 1, 8, 0, 108, grey, row},
         ConvertResult::Success,
         {3, 3, 3, 200, 200, 200, 255, 255, 255}},
        {"v5 header",
         {3, 1, 8, 0, 124, grey, row},
         ConvertResult::Success,
         {3, 3, 3, 200, 200, 200, 255, 255, 255}},
        // Two entries, then the pixels: the palette ends where the pixels begin.
        {"two entries",
         {3, 1, 8, 0, 40, {0x0A0A0A, 0x141414}, {1, 0, 1, 0}, 2},
         ConvertResult::Success,
         {20, 20, 20, 10, 10, 10, 20, 20, 20}},
        // Index 3 names no entry: the file is refused, not shown with a made-up colour.
        {"index past two entries",
         {3, 1, 8, 0, 40, {0x0A0A0A, 0x141414}, {1, 0, 3, 0}, 2},
         ConvertResult::InvalidFile,
         {}},
        {"more than 256 entries", {3, 1, 8, 0, 40, grey, row, 257}, ConvertResult::InvalidFile, {}},
        {"palette past the end",
         {3, 1, 8, 0, 0x10000000, grey, row},
         ConvertResult::InvalidFile,
         {}},
        {"12-byte core header", {3, 1, 8, 0, 12, grey, row}, ConvertResult::NotSupported, {}},
    };
    test::ScratchDir dir;
    for (const Row& r : rows) {
        Bytes file = test::BuildBmp(r.spec);
        if (r.spec.infoSize > 0x1000) file.resize(54 + 1024 + row.size());
        test::WriteBytes(dir.Path("in.bmp"), file);
        std::uint8_t colour = 9;
        std::uint32_t bits = 0;
        ASSERT_EQ(BmpToDisplayBitmap(dir.Path("in.bmp"), dir.Path("out.bmp"), colour, bits),
                  r.expected)
            << r.name;
        if (r.expected != ConvertResult::Success) continue;
        const Bytes out = test::ReadBytes(dir.Path("out.bmp"));
        EXPECT_EQ(Bytes(out.begin() + 54, out.begin() + 63), r.bgr) << r.name;
        EXPECT_EQ(colour, 0) << r.name;
    }
}

TEST(BmpWriters, SizesHeadersAndRows) {
    test::ScratchDir dir;
    const std::vector<std::uint16_t> one = {0x1FF, 0x02, 0x03};
    ASSERT_TRUE(WriteBmp24(dir.Path("1.bmp"), one, 1, 1));
    const Bytes b24 = test::ReadBytes(dir.Path("1.bmp"));
    EXPECT_EQ(b24.size(), 58u);
    EXPECT_EQ(test::Le32(b24, 2), 58u);
    EXPECT_EQ(test::Le32(b24, 10), 54u);
    EXPECT_EQ(test::Le32(b24, 34), 4u);  // biSizeImage
    EXPECT_EQ(test::Le32(b24, 38), 3780u);
    EXPECT_EQ((Bytes(b24.begin() + 54, b24.end())), (Bytes{0xFF, 0x02, 0x03, 0x00}));  // low bytes

    ASSERT_TRUE(WriteBmp8(dir.Path("8.bmp"), std::vector<std::uint16_t>{7}, 1, 1));
    const Bytes b8 = test::ReadBytes(dir.Path("8.bmp"));
    EXPECT_EQ(b8.size(), 1078u + 4u);
    EXPECT_EQ(test::Le32(b8, 10), 1078u);
    EXPECT_EQ(test::Le32(b8, 46), 256u);
    EXPECT_EQ(test::Le32(b8, 54 + 4 * 200), 0x00C8C8C8u);  // grey scale entry
    EXPECT_EQ(b8[1078], 7);

    // Width 5: rows of 16 and 8 bytes.
    const std::vector<std::uint16_t> five(3 * 5 * 2, 1);
    ASSERT_TRUE(WriteBmp24(dir.Path("5.bmp"), five, 5, 2));
    ASSERT_TRUE(WriteBmp8(dir.Path("5g.bmp"), five, 5, 2));
    EXPECT_EQ(test::ReadBytes(dir.Path("5.bmp")).size(), 54u + 2 * 16);
    EXPECT_EQ(test::ReadBytes(dir.Path("5g.bmp")).size(), 1078u + 2 * 8);

    EXPECT_FALSE(WriteBmp24(dir.Path("short.bmp"), one, 2, 1));  // fewer samples than pixels
    EXPECT_FALSE(WriteBmp24(dir.Path("no/such/folder.bmp"), one, 1, 1));
}

TEST(BmpLoaders, RowsEndTopDownInEitherFileOrder) {
    // 2 x 2, top row (1,2,3)(4,5,6), bottom row (7,8,9)(10,11,12).
    const std::vector<std::uint8_t> bgr = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const Bytes bottomUp = test::Bmp24Rows(bgr, 2, 2);
    Bytes topDown(bottomUp.begin() + 8, bottomUp.end());
    topDown.insert(topDown.end(), bottomUp.begin(), bottomUp.begin() + 8);
    test::ScratchDir dir;
    test::WriteBytes(dir.Path("up.bmp"), test::BuildBmp({2, 2, 24, 0, 40, {}, bottomUp}));
    test::WriteBytes(dir.Path("down.bmp"), test::BuildBmp({2, -2, 24, 0, 40, {}, topDown}));
    for (const char* name : {"up.bmp", "down.bmp"}) {
        PixelBuffer colour(12, 0);
        LoadBmpColour(dir.Path(name), colour, 2, 2);
        EXPECT_EQ(colour, (PixelBuffer{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})) << name;
        PixelBuffer mono(4, 0);
        LoadBmpMono(dir.Path(name), mono, 2, 2);
        EXPECT_EQ(mono, (PixelBuffer{1, 4, 7, 10})) << name;
    }
    // A buffer too small for the record's size is left alone.
    PixelBuffer small(3, 42);
    LoadBmpColour(dir.Path("up.bmp"), small, 2, 2);
    EXPECT_EQ(small, (PixelBuffer{42, 42, 42}));
}

}  // namespace
}  // namespace nivora
