// Camera data in the low bits of 16-bit words: the samples keep their values while the
// display, the histogram's bins and the axes follow the valid bits; the described upper-bit
// reading of the same file stays as it was.
#include <gtest/gtest.h>

#include "analysis/display_series.h"
#include "analysis/level_depth.h"
#include "image_bytes.h"
#include "imagefile/image_preparation.h"
#include "imagefile/sample_alignment.h"

namespace nivora {
namespace {

std::vector<std::uint16_t> SampleFileValues(const std::string& path) {
    const test::Bytes b = test::ReadBytes(path);
    std::vector<std::uint16_t> v(b.size() / 2);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<std::uint16_t>(b[2 * i] | (b[2 * i + 1] << 8));
    return v;
}

// Blue bytes of a one-row 24-bit display bitmap.
std::vector<std::uint8_t> DisplayBitmapRow(const std::string& path, std::size_t width) {
    const test::Bytes b = test::ReadBytes(path);
    std::vector<std::uint8_t> row;
    for (std::size_t x = 0; x < width && 54 + 3 * x < b.size(); ++x) row.push_back(b[54 + 3 * x]);
    return row;
}

struct Prepared {
    PreparationOutcome outcome;
    ImageRecord record;
    std::vector<std::uint16_t> samples;
    std::vector<std::uint8_t> display;
};

// The import's file work both ways it goes: from memory, and streamed into the work files.
std::array<Prepared, 2> Prepare(const test::ScratchDir& dir, const std::string& tiff,
                                SampleAlignment alignment, std::uint32_t validBits,
                                bool automatic) {
    PreparationInput input;
    input.path = tiff;
    input.validBits = validBits;
    input.automatic = automatic;
    input.alignment = alignment;
    std::array<Prepared, 2> out;
    ImportedImage memory;
    out[0].outcome = PrepareImageFiles(input, out[0].record, &memory);
    out[0].samples = memory.samples;
    if (memory.picture.HasBitmap())
        for (std::int32_t x = 0; x < memory.picture.width; ++x)
            out[0].display.push_back(memory.picture.Row(0)[x * memory.picture.channels]);
    input.displayBitmapPath = dir.Path("d.bmp");
    input.sampleFilePath = dir.Path("s.bin");
    out[1].outcome = PrepareImageFiles(input, out[1].record);
    out[1].samples = SampleFileValues(input.sampleFilePath);
    out[1].display = DisplayBitmapRow(input.displayBitmapPath, out[1].record.width);
    return out;
}

TEST(LowBits, ValidBitsSetTheDisplayTheBinsAndTheAxes) {
    struct Row {
        std::uint32_t validBits;
        std::vector<std::uint16_t> samples;  // the top one needs all N bits
        std::vector<std::uint8_t> display;   // v >> (N - 8)
    };
    const Row rows[] = {
        {8, {0, 1, 200, 255}, {0, 1, 200, 255}},
        {10, {3, 512, 1023, 1000}, {0, 128, 255, 250}},
        {12, {3, 4095, 2048, 17}, {0, 255, 128, 1}},
        {14, {16383, 8192, 4, 100}, {255, 128, 0, 1}},
    };
    test::ScratchDir dir;
    for (const Row& r : rows) {
        const std::string tiff = dir.Path("low.tif");
        for (const bool bigEndian : {false, true}) {
            test::WriteBytes(tiff, test::SimpleTiff(bigEndian, 4, 1, {16}, 1,
                                                    test::Pack16(r.samples, bigEndian)));
            // The chosen N, and the automatic choice, which finds the same N from the data.
            for (const bool automatic : {false, true}) {
                for (const Prepared& p :
                     Prepare(dir, tiff, SampleAlignment::Low, r.validBits, automatic)) {
                    SCOPED_TRACE(testing::Message() << r.validBits << " bits, automatic "
                                                    << automatic << ", big-endian " << bigEndian);
                    ASSERT_TRUE(p.outcome.ok());
                    EXPECT_EQ(p.outcome.misfit, ValidBitsMisfit::None);
                    EXPECT_EQ(p.record.validBits, r.validBits);
                    EXPECT_EQ(p.record.sampleAlignment, SampleAlignment::Low);
                    EXPECT_EQ(p.samples, r.samples);
                    EXPECT_EQ(p.display, r.display);
                    const std::uint32_t depth = LevelDepth(p.record);
                    EXPECT_EQ(depth, r.validBits);
                    EXPECT_EQ(BinsShown(depth), 1u << r.validBits);
                    EXPECT_EQ(MaxLevel(depth), (1u << r.validBits) - 1);
                    EXPECT_EQ(MaxSampleValue(p.record), (1u << r.validBits) - 1);
                    HistogramArrays counts = MakeHistogramArrays();
                    for (const std::uint16_t v : p.samples) ++counts[0][v];
                    const DisplaySeriesResult series = DisplaySeries(counts, false, 0, false, depth);
                    EXPECT_EQ(series.binsShown, 1u << r.validBits);
                    EXPECT_EQ(series.series[0][r.samples[1]], 1u);
                }
            }
        }
        // Low-bit samples held elsewhere than a sample file (a camera frame) follow N alike.
        ImageRecord frame;
        frame.bitsPerSample = 16;
        frame.validBits = r.validBits;
        frame.sampleAlignment = SampleAlignment::Low;
        EXPECT_EQ(LevelDepth(frame), r.validBits);
    }
}

TEST(LowBits, TheUpperReadingStaysAndSaysWhenItDropsSetBits) {
    test::ScratchDir dir;
    const std::string tiff = dir.Path("mono12.tif");
    // Mono12 as a camera writes it: values 3 to 4095 in the low 12 bits.
    const std::vector<std::uint16_t> mono12 = {3, 4095, 2048, 17};
    test::WriteBytes(tiff, test::SimpleTiff(false, 4, 1, {16}, 1, test::Pack16(mono12, false)));
    for (const Prepared& p : Prepare(dir, tiff, SampleAlignment::High, 12, false)) {
        EXPECT_EQ(p.outcome.misfit, ValidBitsMisfit::UpperDiscardsSetBits);
        EXPECT_EQ(p.record.sampleAlignment, SampleAlignment::High);
        EXPECT_EQ(p.samples, (std::vector<std::uint16_t>{0, 255, 128, 1}));
        EXPECT_EQ(p.display, (std::vector<std::uint8_t>{0, 15, 8, 0}));  // v >> 8
        EXPECT_EQ(LevelDepth(p.record), 12u);
    }
    // The automatic choice fits by its own rule: 16 valid bits, no warning (the default
    // settings show nothing new).
    for (const Prepared& p : Prepare(dir, tiff, SampleAlignment::High, 16, true)) {
        EXPECT_EQ(p.outcome.misfit, ValidBitsMisfit::None);
        EXPECT_EQ(p.record.validBits, 16u);
    }
    // Too few low bits: the samples still keep their values, the display holds at white.
    for (const Prepared& p : Prepare(dir, tiff, SampleAlignment::Low, 10, false)) {
        EXPECT_EQ(p.outcome.misfit, ValidBitsMisfit::LowBitsOverflow);
        EXPECT_EQ(p.samples, mono12);
        EXPECT_EQ(p.display, (std::vector<std::uint8_t>{0, 255, 255, 4}));
    }
}

TEST(LowBits, JudgingAChoiceFromTheOrOfTheSamples) {
    struct Row {
        std::uint32_t samplesOr, validBits;
        SampleAlignment alignment;
        ValidBitsMisfit misfit;
    };
    using M = ValidBitsMisfit;
    constexpr auto kHigh = SampleAlignment::High;
    constexpr auto kLow = SampleAlignment::Low;
    const Row rows[] = {
        {0xFFF0, 12, kHigh, M::None},  // upper-aligned, the low four bits clear
        {0x0FFF, 12, kHigh, M::UpperDiscardsSetBits},
        {0x0100, 8, kHigh, M::None},
        {0x0101, 8, kHigh, M::UpperDiscardsSetBits},
        {0xFFFF, 16, kHigh, M::None},  // nothing is divided away
        {0x0FFF, 12, kLow, M::None},
        {0x1000, 12, kLow, M::LowBitsOverflow},
        {0xFFFF, 16, kLow, M::None},
        {0x03FF, 10, kLow, M::None},
    };
    for (const Row& r : rows)
        EXPECT_EQ(JudgeValidBits(r.samplesOr, r.validBits, r.alignment), r.misfit)
            << std::hex << r.samplesOr << " " << std::dec << r.validBits;
    EXPECT_EQ(LowValidBitsFor(0), 8u);
    EXPECT_EQ(LowValidBitsFor(0x100), 10u);
    EXPECT_EQ(LowValidBitsFor(0x3FFF), 14u);
    EXPECT_EQ(LowValidBitsFor(0x4000), 16u);
}

}  // namespace
}  // namespace nivora
