// PNG, PGM/PPM and raw camera frames written by other programs (Pillow, ImageMagick, netpbm,
// numpy), read through the import's file work and the viewer's loading, against what another
// decoder reads from the same files. Every file is read equal or refused; none shown wrong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "image_bytes.h"
#include "imagefile/frame_source.h"
#include "imagefile/image_kind.h"
#include "imagefile/image_preparation.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/sample_alignment.h"
#include "imagefile/source_pixels.h"

namespace nivora {
namespace {

// One manifest line. A raw of "-" means the file is opened without a raw spec, and an expectation
// of "refused" means the import must fail; the numbers after it are compared only for files that
// must be read.
struct Row {
    std::string file, raw, expectation;
    int colour = 0;
    std::uint32_t bits = 0, validBits = 0, width = 0, height = 0;
};

// Fields are split at whitespace, so no file name or raw spec may contain a space. A manifest that
// can't be opened gives no rows, not an error.
std::vector<Row> Manifest(const std::string& path) {
    std::vector<Row> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        Row r;
        s >> r.file >> r.raw >> r.expectation >> r.colour >> r.bits >> r.validBits >> r.width >>
            r.height;
        // A line counts only if all eight fields parse, so refused files need their numbers too;
        // blank or short lines are dropped silently.
        if (s) rows.push_back(r);
    }
    return rows;
}

std::vector<std::uint16_t> Words(const test::Bytes& b) {
    std::vector<std::uint16_t> w(b.size() / 2);
    // The reference files hold little-endian 16-bit samples: bytes 0x34, 0x12 become 0x1234. An
    // odd last byte is ignored.
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = b[2 * i] | b[2 * i + 1] << 8;
    return w;
}

// The display bitmap's byte of each sample: the top 8 of its valid bits, for upper-bit data
// of the file's 16-bit value (the sample times the divisor).
std::size_t WrongDisplayBytes(const ImageRecord& r, const PixelBuffer& samples,
                              const test::Bytes& bmp) {
    const std::size_t w = r.width, h = r.height, per = r.isColour ? 3 : 1;
    // BMP rows are padded to a multiple of 4 bytes, and w % 4 is exactly the padding a 24-bit row
    // needs: for w = 5, 15 + 1 = 16.
    const std::size_t rowBytes = 3 * w + w % 4;
    // A bitmap too short to index counts as wrong in full, which also keeps the reads below inside
    // the buffer.
    if (bmp.size() < 54 + rowBytes * h) return w * h;
    std::size_t wrong = 0;
    for (std::size_t y = 0; y < h; ++y) {
        for (std::size_t x = 0; x < w; ++x) {
            for (std::size_t c = 0; c < 3; ++c) {
                const std::uint32_t v = samples[per * (y * w + x) + (per == 3 ? c : 0)];
                std::uint32_t d = v;
                // With 12 valid bits, 0xABC gives 0xAB in either branch. This shift needs at least
                // 8 valid bits, as the subtraction is unsigned. 8-bit samples skip both branches
                // and are compared as they are.
                if (r.bitsPerSample == 16 && r.sampleAlignment == SampleAlignment::Low)
                    d = v >> (r.validBits - 8);
                else if (r.bitsPerSample == 16) d = (v << (16 - r.validBits)) >> 8;
                // Rows are stored bottom-up, hence h - 1 - y. For a mono image all three bytes of
                // the pixel must equal the one sample.
                wrong += bmp[54 + (h - 1 - y) * rowBytes + 3 * x + c] != d;
            }
        }
    }
    return wrong;
}

TEST(FrameFiles, OtherProgramsFilesReadEqualOrRefused) {
    test::ScratchDir dir;
    const std::string command = std::string("/usr/bin/python3 ") + NIVORA_FRAME_FIXTURE_SCRIPT +
                                " " + dir.Path("fx") + " > " + dir.Path("log.txt") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0)
        << std::string(reinterpret_cast<const char*>(test::ReadBytes(dir.Path("log.txt")).data()),
                       test::ReadBytes(dir.Path("log.txt")).size());
    const std::vector<Row> rows = Manifest(dir.Path("fx/manifest.txt"));
    // Without a minimum, an empty or badly parsed manifest would let the loop pass having checked
    // nothing.
    ASSERT_GE(rows.size(), 30u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        PreparationInput input;
        input.path = dir.Path("fx/" + row.file);
        input.displayBitmapPath = dir.Path("w.bmp");
        input.sampleFilePath = dir.Path("w.bin");
        input.tiffCopyPath = dir.Path("w.tiff");
        input.validBits = 16;
        if (row.raw != "-") {
            input.raw = ParseRawSpec(row.raw);
            ASSERT_TRUE(input.raw);
        }
        ImageRecord record;
        const PreparationOutcome outcome = PrepareImageFiles(input, record);
        if (row.expectation == "refused") {
            EXPECT_FALSE(outcome.ok());
            // Without a raw spec any failure counts as a refusal; with one, the failure must be
            // the frame file kind.
            if (input.raw) {
                EXPECT_EQ(outcome.failure, ImportFailure::FrameFile);
            }
            continue;
        }
        ASSERT_TRUE(outcome.ok()) << static_cast<int>(outcome.failure) << " " << outcome.reason;
        EXPECT_TRUE(IsFrameFileKind(record.fileKind));
        EXPECT_EQ(record.width, row.width);
        EXPECT_EQ(record.height, row.height);
        EXPECT_EQ(record.isColour, row.colour);
        EXPECT_EQ(record.bitsPerSample, row.bits);
        EXPECT_EQ(record.validBits, row.validBits);
        const auto expected = Words(test::ReadBytes(dir.Path("fx/" + row.file + ".u16")));
        // The filler makes samples that LoadPixels leaves unwritten show up as differences, where
        // zeros could pass for black pixels.
        PixelBuffer buffer(PixelCount(record), 0xBEEF);
        LoadPixels(record, buffer);
        EXPECT_EQ(buffer, expected);
        EXPECT_EQ(WrongDisplayBytes(record, buffer, test::ReadBytes(dir.Path("w.bmp"))), 0u);

        // The command line's route: the samples from the source, no work file written.
        PreparationInput streamed = input;
        streamed.displayBitmapPath = streamed.sampleFilePath = streamed.tiffCopyPath = "";
        ImageRecord judged;
        ASSERT_TRUE(PrepareImageFiles(streamed, judged).ok());
        PixelBuffer fromSource;
        ASSERT_TRUE(LoadPixelsFromSource(streamed, judged, fromSource));
        EXPECT_EQ(fromSource, expected);

        // A raw file of several frames is a stack of them, each read as the first was.
        const std::unique_ptr<FrameSource> frames = OpenFrameSource(record);
        const std::string second = dir.Path("fx/" + row.file + ".f1.u16");
        // The second frame's reference file marks a two-frame source; without it, no frame source
        // may be offered at all.
        if (!std::filesystem::exists(second)) {
            EXPECT_FALSE(frames);
            continue;
        }
        ASSERT_TRUE(frames);
        EXPECT_EQ(frames->FrameCount(), 2u);
        PixelBuffer page;
        // Frame 1 is read before frame 0 into the same buffer, so reading must not depend on order
        // or on what the buffer held. Indexes start at 0, which makes 2 the first one past the
        // end.
        ASSERT_EQ(frames->ReadFrame(1, page), ReadStatus::Ok);
        EXPECT_EQ(page, Words(test::ReadBytes(second)));
        ASSERT_EQ(frames->ReadFrame(0, page), ReadStatus::Ok);
        EXPECT_EQ(page, expected);
        EXPECT_NE(frames->ReadFrame(2, page), ReadStatus::Ok);
    }
}

}  // namespace
}  // namespace nivora
