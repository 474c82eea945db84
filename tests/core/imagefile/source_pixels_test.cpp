// The command-line analysis reads the viewer's samples straight from the source; they must be
// exactly what the viewer loads from the work files the import writes.
#include <gtest/gtest.h>

#include <mutex>

#include "image_bytes.h"
#include "imagefile/image_preparation.h"
#include "imagefile/image_save.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/sample_file.h"
#include "imagefile/source_pixels.h"

namespace nivora {
namespace {

using test::Bytes;

// The same seed gives the same samples, and a different seed per row keeps the frames apart. A
// mask with zero low bits sets what automatic detection finds: 0xFFF0 leaves 12 valid bits.
std::vector<std::uint16_t> Noise(std::size_t count, std::uint32_t mask, std::uint32_t seed) {
    std::vector<std::uint16_t> v(count);
    for (auto& s : v) {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<std::uint16_t>((seed >> 12) & mask);
    }
    return v;
}

Bytes NoiseBytes(std::size_t count, std::uint32_t seed) {
    Bytes b(count);
    // The mask keeps each value within a byte, so the narrowing copy loses nothing.
    const auto v = Noise(count, 0xFF, seed);
    std::copy(v.begin(), v.end(), b.begin());
    return b;
}

// The record and samples of one source by both routes: through the work files, and straight from
// the source.
struct Routes {
    ImageRecord viaFiles, viaSource;
    PixelBuffer filePixels, sourcePixels;
};

// Prepares the same source twice and loads it each way. The checks are EXPECT because gtest's
// ASSERT cannot be used in a function that returns a value; after a failure the remaining steps
// still run.
Routes BothRoutes(const test::ScratchDir& dir, const std::string& source, bool automatic,
                  std::uint32_t validBits) {
    Routes r;
    PreparationInput in;
    in.path = source;
    in.automatic = automatic;
    in.validBits = validBits;
    // The work file paths go into a copy, so `in` stays without them for the second route.
    PreparationInput files = in;
    files.displayBitmapPath = dir.Path("import_img_00.bmp");
    files.tiffCopyPath = dir.Path("import_img_00.tiff");
    files.sampleFilePath = dir.Path("import_img_00.bin");
    EXPECT_TRUE(PrepareImageFiles(files, r.viaFiles).ok()) << source;
    // Must follow the preparation, which fills in the record that determines the buffer size. The
    // direct route needs no such step here: its buffer is passed in empty.
    EXPECT_TRUE(AllocatePixelBuffer(r.viaFiles, r.filePixels));
    LoadPixels(r.viaFiles, r.filePixels);
    EXPECT_TRUE(PrepareImageFiles(in, r.viaSource).ok()) << source;
    EXPECT_TRUE(LoadPixelsFromSource(in, r.viaSource, r.sourcePixels)) << source;
    return r;
}

// A range of rows that starts on an odd row (inside a 12-bit pair) and stops short of the
// last: every row of it once, as the whole frame holds it, and no other row.
void ExpectRowRange(const std::string& path, bool automatic, std::uint32_t validBits,
                    const Routes& got, const char* name) {
    const ImageRecord& rec = got.viaSource;
    // Adding 1 to an even number keeps the start odd: height 3 gives row 1 alone, height 700 gives
    // rows 233 to 698. The end is exclusive.
    const std::uint32_t begin = 1 + rec.height / 3 / 2 * 2, end = rec.height - 1;
    const std::size_t rowSamples = std::size_t{rec.width} * (rec.isColour ? 3 : 1);
    PreparationInput in;
    in.path = path;
    in.automatic = automatic;
    in.validBits = validBits;
    // Counts visits instead of noting them, so a row delivered twice is caught as well as one left
    // out.
    std::vector<int> seen(rec.height, 0);
    std::mutex m;
    bool same = true;
    EXPECT_TRUE(ForEachSourceRows(in, rec, begin, end, [&](const SampleRows& rows, std::size_t) {
        // Blocks may arrive from several threads and in any order; the lock protects both the
        // counters and `same`.
        std::lock_guard<std::mutex> lock(m);
        for (std::uint32_t r = 0; r < rows.count; ++r) ++seen[rows.first + r];
        // Row `first` begins first * rowSamples into the whole frame, so each block is compared
        // with its own slice of what the work files gave.
        same = same && std::equal(rows.samples, rows.samples + rows.count * rowSamples,
                                  got.filePixels.begin() + rows.first * rowSamples);
    })) << name;
    EXPECT_TRUE(same) << name;
    // Rows outside the range must have a count of 0, which catches blocks that run over either
    // end.
    for (std::uint32_t y = 0; y < rec.height; ++y)
        EXPECT_EQ(seen[y], y >= begin && y < end ? 1 : 0) << name << " row " << y;
}

TEST(LoadPixelsFromSource, SameSamplesAndRecordAsTheWorkFiles) {
    test::ScratchDir dir;
    // Sides that leave row padding and odd 12-bit pairs; the 16-bit frames span several blocks.
    const std::uint32_t w = 5, h = 3;
    const std::uint16_t bw = 1031, bh = 700;
    const auto palette = [](bool colourEntry) {
        std::vector<std::uint32_t> p(256);
        for (std::uint32_t i = 0; i < 256; ++i) p[i] = i * 0x010101u;
        // One entry with unequal channels turns a grey palette into a colour one. Index 7 does
        // occur in the pixels, at x = 2, y = 1 of rows8, so the colour also reaches the samples.
        if (colourEntry) p[7] = 0x00102030u;
        return p;
    };
    const auto rows8 = [](std::uint32_t width, std::uint32_t height) {
        Bytes b;
        for (std::uint32_t y = 0; y < height; ++y) {
            for (std::uint32_t x = 0; x < width; ++x)
                b.push_back(static_cast<std::uint8_t>(x * 3 + y));
            // Pads each row to a multiple of four: width 5 gets 3 zero bytes. The outer remainder
            // makes it 0, not 4, when the width already fits.
            b.resize(b.size() + (4 - width % 4) % 4, 0);
        }
        return b;
    };
    std::vector<std::uint16_t> grey(3 * w * h);
    // Integer division gives the three samples of a pixel the same value, 0, 11, 22 and so on up
    // to 154, so a 24-bit file holds nothing but grey and still fits bytes.
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<std::uint16_t>(i / 3 * 11);
    struct Row {
        const char* name;
        Bytes file;
        bool automatic;
        std::uint32_t validBits;
    };
    // A negative BMP height stores the rows top-down. Pixel sizes include padding: 16 bytes for
    // five 24-bit pixels, 20 for five 32-bit ones, 23 for fifteen 12-bit values. The 16-bit rows
    // cover both byte orders, detected and given valid bits, and frames both tiny and large.
    const Row rows[] = {
        {"24-bit BMP, bottom-up", test::BuildBmp({5, 3, 24, 0, 40, {}, NoiseBytes(16 * 3, 1)}),
         true, 16},
        {"24-bit BMP, top-down", test::BuildBmp({5, -3, 24, 0, 40, {}, NoiseBytes(16 * 3, 2)}),
         true, 16},
        {"24-bit grey BMP",
         test::BuildBmp(
             {5,
              3,
              24,
              0,
              40,
              {},
              test::Bmp24Rows(std::vector<std::uint8_t>(grey.begin(), grey.end()), 5, 3)}),
         true, 16},
        {"32-bit BMP", test::BuildBmp({5, -3, 32, 0, 40, {}, NoiseBytes(20 * 3, 3)}), true, 16},
        {"8-bit grey BMP", test::BuildBmp({5, 3, 8, 0, 40, palette(false), rows8(5, 3)}), true, 16},
        {"8-bit colour BMP", test::BuildBmp({5, 3, 8, 0, 40, palette(true), rows8(5, 3)}), true,
         16},
        {"8-bit mono TIFF, big-endian", test::SimpleTiff(true, w, h, {8}, 1, NoiseBytes(w * h, 4)),
         true, 16},
        // Each row of 15 values ends in half a byte of padding.
        {"12-bit RGB TIFF",
         test::SimpleTiff(false, w, h, {12, 12, 12}, 2, NoiseBytes(h * (w * 9 + 1) / 2, 5)), true,
         16},
        {"16-bit mono TIFF, automatic",
         test::SimpleTiff(false, bw, bh, {16}, 1,
                          test::Pack16(Noise(std::size_t{bw} * bh, 0xFFF0, 6), false)),
         true, 16},
        {"16-bit mono TIFF, big-endian, 10 bits",
         test::SimpleTiff(true, bw, bh, {16}, 1,
                          test::Pack16(Noise(std::size_t{bw} * bh, 0xFFFF, 7), true)),
         false, 10},
        {"16-bit RGB TIFF, big-endian, automatic",
         test::SimpleTiff(true, bw, bh, {16, 16, 16}, 2,
                          test::Pack16(Noise(3 * std::size_t{bw} * bh, 0xFFFC, 8), true)),
         true, 16},
        {"16-bit RGB TIFF, 8 bits",
         test::SimpleTiff(false, w, h, {16, 16, 16}, 2,
                          test::Pack16(Noise(3 * w * h, 0xFFFF, 9), false)),
         false, 8},
    };
    for (const Row& r : rows) {
        // Each row overwrites the same source and work files, so both routes must finish before
        // the next one starts.
        const std::string path = dir.Path("source");
        test::WriteBytes(path, r.file);
        const Routes got = BothRoutes(dir, path, r.automatic, r.validBits);
        EXPECT_EQ(got.sourcePixels, got.filePixels) << r.name;
        // Equal samples are not enough: the direct route must also describe the image as the
        // import does, or later steps would treat the two differently.
        EXPECT_EQ(got.viaSource.validBits, got.viaFiles.validBits) << r.name;
        EXPECT_EQ(got.viaSource.isColour, got.viaFiles.isColour) << r.name;
        EXPECT_EQ(got.viaSource.dataKind, got.viaFiles.dataKind) << r.name;
        EXPECT_EQ(got.viaSource.bmpBitCount, got.viaFiles.bmpBitCount) << r.name;
        ExpectRowRange(path, r.automatic, r.validBits, got, r.name);
    }
    // The automatic rows found what their samples allow.
    test::WriteBytes(dir.Path("m.tif"), rows[8].file);
    // Index 8 is the automatic 16-bit monochrome row, so a row inserted before it shifts this
    // number. Its 0xFFF0 mask clears four low bits, and 16 - 4 = 12. The loop above only shows
    // that both routes agree, not that the count is right.
    EXPECT_EQ(BothRoutes(dir, dir.Path("m.tif"), true, 16).viaSource.validBits, 12u);
}

}  // namespace
}  // namespace nivora
