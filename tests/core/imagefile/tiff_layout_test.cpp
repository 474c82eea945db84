// TIFF pixel layouts beyond one interleaved strip: tiles, separate planes, extra samples,
// strips out of order, 12-bit rows padded to bytes. Each file goes through the whole import
// (sample file or TIFF copy, display bitmap, the viewer's loading); each is read right or
// refused with its code.
#include <gtest/gtest.h>

#include <algorithm>

#include "image_bytes.h"
#include "imagefile/image_preparation.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/source_pixels.h"
#include "imagefile/tiff_format.h"

namespace nivora {
namespace {

using test::Bytes;
using test::kPixelOffset;
using test::TiffEntry;

// What one file became. When the import refuses the file, buffer and display stay empty and just
// the outcome is worth reading.
struct Imported {
    PreparationOutcome outcome;
    ImageRecord record;
    PixelBuffer buffer;
    Bytes display;
};

// Writes the bytes to in.tif and runs the import on it, then loads the samples the way the viewer
// does. The file names are the same on each call, so a call overwrites what the last one left in
// the folder, and in.tif stays there afterwards: the accepted-layouts test reads it again by the
// direct route.
Imported Import(const test::ScratchDir& dir, const Bytes& file) {
    test::WriteBytes(dir.Path("in.tif"), file);
    PreparationInput input;
    input.path = dir.Path("in.tif");
    input.displayBitmapPath = dir.Path("d.bmp");
    input.tiffCopyPath = dir.Path("d.tiff");
    input.sampleFilePath = dir.Path("d.bin");
    input.validBits = 16;
    Imported got;
    got.outcome = PrepareImageFiles(input, got.record);
    // There is nothing to load from a refused file, and the tests of refusals need the outcome
    // alone.
    if (!got.outcome.ok()) return got;
    // EXPECT and not ASSERT, because a fatal gtest assertion can stand only in a function that
    // returns void.
    EXPECT_TRUE(AllocatePixelBuffer(got.record, got.buffer));
    LoadPixels(got.record, got.buffer);
    got.display = test::ReadBytes(input.displayBitmapPath);
    return got;
}

// The common tags of a w x h image; the caller adds where the pixels are.
std::vector<TiffEntry> Head(std::uint32_t w, std::uint32_t h, std::uint32_t bits,
                            std::uint16_t photometric, std::uint16_t samples) {
    // BitsPerSample gets one value for each sample, as TIFF wants it: 8 bits and 3 samples give
    // {8, 8, 8}. Type 3 is a 16-bit SHORT, type 4 a 32-bit LONG. Tests that need the counts to
    // disagree write their entries by hand instead.
    return {{256, 4, {w}},
            {257, 4, {h}},
            {258, 3, std::vector<std::uint32_t>(samples, bits)},
            {262, 3, {photometric}},
            {277, 3, {samples}}};
}

// Joins two lists of entries into one directory. The head comes in by value, so the caller's list
// is not changed.
std::vector<TiffEntry> With(std::vector<TiffEntry> head, const std::vector<TiffEntry>& more) {
    head.insert(head.end(), more.begin(), more.end());
    // TIFF wants the entries of a directory in ascending order of tag. Callers can then list tags
    // as they like: 273 added to Head ends up between 262 and 277.
    std::sort(head.begin(), head.end(),
              [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; });
    return head;
}

// Bytes counting up from a start value, so Seq(4) is 1, 2, 3, 4. Past 255 the cast wraps round to
// 0.
Bytes Seq(std::size_t n, std::uint8_t from = 1) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(from + i);
    return b;
}

// A layout that must be read, with the samples it must give. The height is not kept here: the test
// works it out from the number of values, so values has to hold whole rows.
struct Accepted {
    const char* name;
    Bytes file;
    std::uint32_t width;
    bool colour;
    // How far a sample moves right to leave its top 8 bits: 0 for 8-bit, 4 for 12-bit and 8 for
    // 16-bit files.
    unsigned displayShift;
    std::vector<std::uint16_t> values;  // row after row, R, G, B or grey, as the file means them
};

// Takes each layout through two routes, the import with the viewer's loading and the direct read
// from the file, and wants the same samples from both. The display bitmap is checked against those
// samples too.
TEST(TiffLayouts, EachIsReadRight) {
    // 5 x 3 grey in 4 x 2 tiles: 2 across, 2 down, each tile stored whole (8 bytes), the
    // columns and rows past the image's edge holding 0xEE.
    const Bytes tiles = {1,    2,    3,    4,    6,    7,    8,    9,    5,    0xEE, 0xEE,
                         0xEE, 10,   0xEE, 0xEE, 0xEE, 11,   12,   13,   14,   0xEE, 0xEE,
                         0xEE, 0xEE, 15,   0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    // Counting values show where each tile landed. The first tile holds 1 to 4 and 6 to 9, the
    // left four columns of rows 0 and 1; the second adds 5 and 10 in the last column. The third
    // holds 11 to 14 of row 2 and the fourth just 15. A 0xEE in the result means padding was taken
    // for pixels.
    const std::vector<std::uint16_t> grey5x3 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // The samples are single bytes, so the byte order changes how the directory is written but not
    // the tile data, and both orders share one pixel block. The offsets step by 8, the 4 x 2 bytes
    // of a whole tile.
    const auto tiled = [&](bool be) {
        return test::BuildTiff(
            be,
            With(Head(5, 3, 8, 1, 1),
                 {{322, 3, {4}},
                  {323, 3, {2}},
                  {324, 4, {kPixelOffset, kPixelOffset + 8, kPixelOffset + 16, kPixelOffset + 24}},
                  {325, 4, {8, 8, 8, 8}}}),
            tiles);
    };
    // 3 x 3 RGB of 16 bits, big-endian, in 2 x 2 tiles of 24 bytes.
    Bytes rgbTiles;
    // 3 x 3 pixels of 3 samples, filled in image order while the loop below writes the same values
    // in tile order.
    std::vector<std::uint16_t> rgb3x3(27);
    for (std::uint32_t t = 0; t < 4; ++t) {
        for (std::uint32_t y = 0; y < 2; ++y) {
            for (std::uint32_t x = 0; x < 2; ++x) {
                // Tiles run left to right, then down: t % 2 is the tile's column and t / 2 its
                // row. Tile 3 at x = 0, y = 0 is image pixel (2, 2), the last one.
                const std::uint32_t px = (t % 2) * 2 + x, py = (t / 2) * 2 + y;
                for (std::uint32_t c = 0; c < 3; ++c) {
                    // Each value spells out its own place: the top digit is the channel, the next
                    // to last the row, the last the column. Green at column 2 of row 1 is 0x2012,
                    // so a swapped channel, row or column gives a different number.
                    const auto v = static_cast<std::uint16_t>(0x1000 * (c + 1) + 16 * py + px);
                    // Two tiles of 2 cover 4 columns and 4 rows, one more than the image has.
                    // Those places are still stored, as 0xEEEE, because a tile is written at full
                    // size.
                    const bool inside = px < 3 && py < 3;
                    if (inside) rgb3x3[(py * 3 + px) * 3 + c] = v;
                    const Bytes b = test::Pack16({inside ? v : std::uint16_t{0xEEEE}}, true);
                    rgbTiles.insert(rgbTiles.end(), b.begin(), b.end());
                }
            }
        }
    }
    // Separate planes: all reds, then all greens, then all blues.
    const Bytes planes = {1, 2, 3, 4, 11, 12, 13, 14, 21, 22, 23, 24};
    // One value from each plane in turn: the first pixel takes 1, 11 and 21, the first byte of the
    // red, green and blue planes.
    const std::vector<std::uint16_t> planar2x2 = {1, 11, 21, 2, 12, 22, 3, 13, 23, 4, 14, 24};
    // 12-bit, 3 values a row: 4.5 bytes, padded to 5.
    const Bytes packed12 = {0x00, 0x10, 0x02, 0x00, 0x3F, 0xAB, 0xCD, 0xEF, 0xFF, 0xFF};
    // Three rows share packed12, since each has 3 samples to a row. The bytes 00 10 02 are 0x001
    // and 0x002, then 00 3F is 0x003 with a padding digit F; the second row starts afresh at AB
    // and gives 0xABC, 0xDEF and 0xFFF. Some rows leave out the byte counts (279 for strips, 325
    // for tiles) and must be read all the same.
    const Accepted rows[] = {
        {"tiles", tiled(false), 5, false, 0, grey5x3},
        {"tiles, big-endian", tiled(true), 5, false, 0, grey5x3},
        {"16-bit RGB tiles",
         test::BuildTiff(true,
                         With(Head(3, 3, 16, 2, 3), {{322, 3, {2}},
                                                     {323, 3, {2}},
                                                     {324,
                                                      4,
                                                      {kPixelOffset, kPixelOffset + 24,
                                                       kPixelOffset + 48, kPixelOffset + 72}}}),
                         rgbTiles),
         3, true, 8, rgb3x3},
        {"separate planes",
         test::BuildTiff(false,
                         With(Head(2, 2, 8, 2, 3),
                              {{273, 4, {kPixelOffset, kPixelOffset + 4, kPixelOffset + 8}},
                               {279, 4, {4, 4, 4}},
                               {284, 3, {2}}}),
                         planes),
         2, true, 0, planar2x2},
        {"separate planes, a strip a row",
         test::BuildTiff(
             false,
             With(Head(2, 2, 8, 2, 3), {{273,
                                         4,
                                         {kPixelOffset, kPixelOffset + 2, kPixelOffset + 4,
                                          kPixelOffset + 6, kPixelOffset + 8, kPixelOffset + 10}},
                                        {278, 3, {1}},
                                        {284, 3, {2}}}),
             planes),
         2, true, 0, planar2x2},
        {"RGBA",
         test::BuildTiff(false,
                         With(Head(2, 1, 8, 2, 4), {{273, 4, {kPixelOffset}}, {338, 3, {2}}}),
                         {1, 2, 3, 0xFF, 4, 5, 6, 0x80}),
         2,
         true,
         0,
         {1, 2, 3, 4, 5, 6}},
        {"RGBA, separate planes",
         test::BuildTiff(
             false,
             With(Head(2, 1, 8, 2, 4),
                  {{273, 4, {kPixelOffset, kPixelOffset + 2, kPixelOffset + 4, kPixelOffset + 6}},
                   {284, 3, {2}},
                   {338, 3, {1}}}),
             {1, 4, 2, 5, 3, 6, 0xFF, 0xFF}),
         2,
         true,
         0,
         {1, 2, 3, 4, 5, 6}},
        {"16-bit grey and alpha",
         test::BuildTiff(false,
                         With(Head(2, 1, 16, 1, 2), {{273, 4, {kPixelOffset}}, {338, 3, {2}}}),
                         test::Pack16({0x1234, 0xFFFF, 0xABCD, 0x0000}, false)),
         2,
         false,
         8,
         {0x1234, 0xABCD}},
        {"strips out of order",
         test::BuildTiff(
             false,
             With(Head(2, 2, 8, 1, 1),
                  {{273, 4, {kPixelOffset + 2, kPixelOffset}}, {278, 3, {1}}, {279, 4, {2, 2}}}),
             {30, 40, 10, 20}),
         2,
         false,
         0,
         {10, 20, 30, 40}},
        {"12-bit odd width, rows padded",
         test::BuildTiff(false,
                         With(Head(3, 2, 12, 1, 1), {{273, 4, {kPixelOffset}}, {279, 4, {10}}}),
                         packed12),
         3,
         false,
         4,
         {1, 2, 3, 0xABC, 0xDEF, 0xFFF}},
        {"12-bit RGB, width 1",
         test::BuildTiff(false, With(Head(1, 2, 12, 2, 3), {{273, 4, {kPixelOffset}}}), packed12),
         1,
         true,
         4,
         {1, 2, 3, 0xABC, 0xDEF, 0xFFF}},
        {"12-bit tiles of odd width",
         test::BuildTiff(
             false,
             With(Head(3, 2, 12, 1, 1), {{322, 3, {3}}, {323, 3, {2}}, {324, 4, {kPixelOffset}}}),
             packed12),
         3,
         false,
         4,
         {1, 2, 3, 0xABC, 0xDEF, 0xFFF}},
    };
    test::ScratchDir dir;
    for (const Accepted& r : rows) {
        const Imported got = Import(dir, r.file);
        // ASSERT ends the whole test, so the layouts after a refused one are not tried.
        ASSERT_TRUE(got.outcome.ok()) << r.name << " " << static_cast<int>(got.outcome.failure)
                                      << " " << static_cast<int>(got.outcome.conversion);
        ASSERT_EQ(got.record.isColour, r.colour ? 1 : 0) << r.name;
        const std::size_t per = r.colour ? 3 : 1;
        const std::size_t pixels = r.values.size() / per;
        // For the 5 wide grey tiles 15 / 1 / 5 = 3 rows; for the 2 wide planes 12 / 3 / 2 = 2
        // rows.
        const std::uint32_t height = static_cast<std::uint32_t>(pixels / r.width);
        // The viewer holds B, G, R.
        std::vector<std::uint16_t> expected = r.values;
        // The table lists R, G, B, so the outer two samples change places: 1, 2, 3, 4, 5, 6
        // becomes 3, 2, 1, 6, 5, 4.
        if (r.colour) {
            for (std::size_t i = 0; i < pixels; ++i)
                std::swap(expected[3 * i], expected[3 * i + 2]);
        }
        // Comparing whole vectors checks the length as well, so an alpha sample kept by mistake
        // fails here.
        EXPECT_EQ(got.buffer, expected) << r.name;
        // The display bitmap: bottom-up rows of B, G, R, the top 8 bits.
        const std::size_t rowBytes = 3 * r.width + r.width % 4;
        // BMP rows end on a multiple of 4 bytes, and 3w + w % 4 gives that: 16 for a width of 5,
        // 12 for a width of 3. The 54 bytes ahead are the two headers. ASSERT, because the loop
        // below indexes by this size.
        ASSERT_EQ(got.display.size(), 54 + rowBytes * height) << r.name;
        std::size_t wrong = 0;
        for (std::uint32_t y = 0; y < height; ++y) {
            for (std::uint32_t x = 0; x < r.width; ++x) {
                for (std::size_t c = 0; c < 3; ++c) {
                    const std::size_t i = y * r.width + x;
                    // A grey pixel must show the same value in all three channels, so c is left
                    // out of the index for grey.
                    const std::uint16_t v = expected[per * i + (r.colour ? c : 0)];
                    wrong += got.display[54 + (height - 1 - y) * rowBytes + 3 * x + c] !=
                             static_cast<std::uint8_t>(v >> r.displayShift);
                }
            }
        }
        EXPECT_EQ(wrong, 0u) << r.name;

        // The command line's route, straight from the file, whole and from the second row.
        PreparationInput direct;
        // Import left the file in place. No output path is set here, as this route takes the
        // samples from the TIFF itself.
        direct.path = dir.Path("in.tif");
        direct.validBits = 16;
        ImageRecord record;
        ASSERT_TRUE(PrepareImageFiles(direct, record).ok()) << r.name;
        PixelBuffer fromSource;
        ASSERT_TRUE(LoadPixelsFromSource(direct, record, fromSource)) << r.name;
        EXPECT_EQ(fromSource, expected) << r.name;
        const std::size_t rowSamples = per * r.width;
        // Room for the image without its first row. The 0xEEEE filler gives away a row that is
        // never delivered. An image one row high leaves this empty and asks for rows 1 to 1, which
        // must still succeed.
        std::vector<std::uint16_t> tail(expected.size() - rowSamples, 0xEEEE);
        ASSERT_TRUE(ForEachSourceRows(direct, record, 1, height,
                                      [&](const SampleRows& rows, std::size_t) {
                                          // Rows can come in blocks of more than one. rows.first
                                          // counts from the top of the image while tail starts at
                                          // row 1, hence the minus 1.
                                          std::copy(rows.samples,
                                                    rows.samples + rows.count * rowSamples,
                                                    tail.begin() + (rows.first - 1) * rowSamples);
                                      }))
            << r.name;
        EXPECT_TRUE(std::equal(tail.begin(), tail.end(), expected.begin() + rowSamples)) << r.name;
    }
}

// Two kinds of conversion refusal. NotSupported is for a description of the samples that the
// import does not take, such as signed values or an undeclared fourth sample. InvalidFile is for
// strip or tile tags that are absent, of the wrong type, or too few or too small for the image's
// size.
TEST(TiffLayouts, WhatIsNotUnderstoodIsRefused) {
    // Always gives a single strip offset. A file whose other tags call for more strips is
    // therefore short of offsets, which two of the rows below rely on.
    const auto strip = [](std::vector<TiffEntry> head, std::vector<TiffEntry> more, Bytes px) {
        more.push_back({273, 4, {kPixelOffset}});
        return test::BuildTiff(false, With(std::move(head), more), px);
    };
    struct Row {
        const char* name;
        Bytes file;
        ImportFailure failure;
        // Compared just when failure is Conversion, so the Success in the last row is not checked.
        ConvertResult conversion;
    };
    constexpr auto kConv = ImportFailure::Conversion;
    constexpr auto kSample = ImportFailure::SampleFile;
    constexpr auto kNo = ConvertResult::NotSupported;
    constexpr auto kBad = ConvertResult::InvalidFile;
    // Some of the sums: 5 x 3 in 4 x 2 tiles needs four offsets and gets two; three separate
    // planes need three strips and get one; 2 x 2 grey needs 4 bytes and counts 3. In the last row
    // the tags agree with each other, but a 16 x 16 tile of 16-bit samples takes 512 bytes and 8
    // are there, so the failure comes from the sample file and not from the conversion.
    const Row rows[] = {
        {"RGB with a fourth sample not declared extra", strip(Head(1, 1, 8, 2, 4), {}, Seq(4)),
         kConv, kNo},
        {"16-bit RGB with a fourth sample not declared extra",
         strip(Head(1, 1, 16, 2, 4), {}, Seq(8)), kConv, kNo},
        {"grey with a second sample not declared extra", strip(Head(1, 1, 8, 1, 2), {}, Seq(2)),
         kConv, kNo},
        {"RGB with SamplesPerPixel 1",
         strip({{256, 4, {1}}, {257, 4, {1}}, {258, 3, {8, 8, 8}}, {262, 3, {2}}}, {}, Seq(3)),
         kConv, kNo},
        {"extra sample counted but not stored", strip(Head(1, 1, 8, 2, 3), {{338, 3, {2}}}, Seq(3)),
         kConv, kNo},
        {"signed samples", strip(Head(1, 1, 8, 1, 1), {{339, 3, {2}}}, Seq(1)), kConv, kNo},
        {"16-bit floating point samples", strip(Head(1, 1, 16, 1, 1), {{339, 3, {3}}}, Seq(2)),
         kConv, kNo},
        {"depths that differ",
         strip({{256, 4, {1}}, {257, 4, {1}}, {258, 3, {8, 8, 16}}, {262, 3, {2}}, {277, 3, {3}}},
               {}, Seq(4)),
         kConv, kNo},
        {"bits in reversed order", strip(Head(1, 1, 8, 1, 1), {{266, 3, {2}}}, Seq(1)), kConv, kNo},
        {"planar configuration 3", strip(Head(1, 1, 8, 2, 3), {{284, 3, {3}}}, Seq(3)), kConv, kNo},
        {"tile width without tile offsets",
         test::BuildTiff(false, With(Head(4, 4, 8, 1, 1), {{322, 3, {16}}, {323, 3, {16}}}),
                         Seq(16)),
         kConv, kBad},
        {"tile size given as text",
         test::BuildTiff(
             false,
             With(Head(4, 4, 8, 1, 1), {{322, 2, {16}}, {323, 3, {16}}, {324, 4, {kPixelOffset}}}),
             Seq(16)),
         kConv, kBad},
        {"fewer tile offsets than tiles",
         test::BuildTiff(
             false,
             With(Head(5, 3, 8, 1, 1),
                  {{322, 3, {4}}, {323, 3, {2}}, {324, 4, {kPixelOffset, kPixelOffset}}}),
             Seq(32)),
         kConv, kBad},
        {"fewer strip offsets than strips", strip(Head(2, 2, 8, 1, 1), {{278, 3, {1}}}, Seq(4)),
         kConv, kBad},
        {"one plane's strips only", strip(Head(2, 2, 8, 2, 3), {{284, 3, {2}}}, Seq(12)), kConv,
         kBad},
        {"strip byte count short of its rows", strip(Head(2, 2, 8, 1, 1), {{279, 4, {3}}}, Seq(4)),
         kConv, kBad},
        // Rows written as one 12-bit stream (9 bytes) where the standard pads them (10).
        {"12-bit rows unpadded", strip(Head(3, 2, 12, 1, 1), {{279, 4, {9}}}, Seq(9)), kConv, kBad},
        {"16-bit tiles of a 1 x 1 image, missing",
         test::BuildTiff(
             false,
             With(Head(1, 1, 16, 1, 1), {{322, 3, {16}}, {323, 3, {16}}, {324, 4, {kPixelOffset}}}),
             Seq(8)),
         kSample, ConvertResult::Success},
    };
    test::ScratchDir dir;
    for (const Row& r : rows) {
        const Imported got = Import(dir, r.file);
        // EXPECT lets the loop go on, so one run reports each row that is refused wrongly or not
        // at all.
        EXPECT_EQ(got.outcome.failure, r.failure) << r.name;
        if (r.failure == kConv) {
            EXPECT_EQ(got.outcome.conversion, r.conversion) << r.name;
        }
    }
}

}  // namespace
}  // namespace nivora
