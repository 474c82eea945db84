// Files written by other programs (ImageMagick, libtiff's tiffcp, Pillow, tifffile) and sample
// files Debian packages ship, read through the import and the viewer's loading, against what
// other decoders (tifffile, Pillow) read from the same files. Every file is read equal or
// refused; none is shown wrong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "image_bytes.h"
#include "imagefile/image_preparation.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/source_pixels.h"

namespace nivora {
namespace {

struct Fixture {
    std::string file, raw, expectation;
    int colour = 0;
    std::uint32_t bits = 0;
    std::uint16_t width = 0, height = 0;
};

// Runs the fixture script into folder; false (with its log in folder/log.txt) when it failed.
bool MakeFixtures(const test::ScratchDir& dir, const std::string& arguments) {
    const std::string command = std::string("/usr/bin/python3 ") + NIVORA_FIXTURE_SCRIPT + " " +
                                arguments + " > " + dir.Path("log.txt") + " 2>&1";
    return std::system(command.c_str()) == 0;
}

std::vector<Fixture> Manifest(const std::string& path) {
    std::vector<Fixture> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        Fixture f;
        s >> f.file >> f.raw >> f.expectation >> f.colour >> f.bits >> f.width >> f.height;
        if (s) rows.push_back(f);
    }
    return rows;
}

// The display bitmap holds the top 8 bits of each sample the viewer holds. It is written
// bottom-up after a 40-byte header, or is a 24-bit source copied as it is.
std::size_t WrongDisplayPixels(const ImageRecord& record, const PixelBuffer& buffer,
                               const test::Bytes& bmp) {
    const std::size_t w = record.width, h = record.height;
    const std::size_t rowBytes = 3 * w + w % 4;
    if (bmp.size() < 54) return w * h;
    const std::size_t offBits = test::Le32(bmp, 10);
    const bool topDown = static_cast<std::int32_t>(test::Le32(bmp, 22)) < 0;
    if (bmp.size() < offBits + rowBytes * h) return w * h;
    const unsigned shift = record.bitsPerSample == 16 ? 8 : record.bitsPerSample == 12 ? 4 : 0;
    const std::size_t per = record.isColour ? 3 : 1;
    std::size_t wrong = 0;
    for (std::size_t y = 0; y < h; ++y) {
        const std::size_t row = offBits + (topDown ? y : h - 1 - y) * rowBytes;
        for (std::size_t x = 0; x < w; ++x) {
            for (std::size_t c = 0; c < 3; ++c) {
                const std::uint16_t v = buffer[per * (y * w + x) + (per == 3 ? c : 0)];
                wrong += bmp[row + 3 * x + c] != static_cast<std::uint8_t>(v >> shift);
            }
        }
    }
    return wrong;
}

// One file through the import: its outcome against the expectation, its samples and its
// display bitmap against what the other decoder read.
void Check(const test::ScratchDir& dir, const Fixture& f) {
    PreparationInput input;
    input.path = f.file;
    input.displayBitmapPath = dir.Path("w.bmp");
    input.tiffCopyPath = dir.Path("w.tiff");
    input.sampleFilePath = dir.Path("w.bin");
    input.validBits = 16;
    input.automatic = false;
    ImageRecord record;
    const PreparationOutcome outcome = PrepareImageFiles(input, record);
    const std::string& e = f.expectation;
    if (e == "samplefile") {
        EXPECT_EQ(outcome.failure, ImportFailure::SampleFile) << f.file;
        return;
    }
    if (e.rfind("conversion:", 0) == 0) {
        EXPECT_EQ(outcome.failure, ImportFailure::Conversion) << f.file;
        EXPECT_EQ(static_cast<int>(outcome.conversion), std::stoi(e.substr(11))) << f.file;
        return;
    }
    if (e.rfind("tiffbits:", 0) == 0) {
        EXPECT_EQ(outcome.failure, ImportFailure::TiffBits) << f.file;
        EXPECT_EQ(outcome.bits, static_cast<std::uint32_t>(std::stoul(e.substr(9)))) << f.file;
        return;
    }
    if (e == "either" && !outcome.ok()) {
        // Refused: the user is told why.
        EXPECT_FALSE(PreparationFailureLines(outcome, "x").bottom.empty()) << f.file;
        return;
    }
    ASSERT_TRUE(outcome.ok()) << f.file << ": refused, " << static_cast<int>(outcome.failure) << "/"
                              << static_cast<int>(outcome.conversion);
    ASSERT_NE(f.raw, "-") << f.file << ": read, but no other decoder reads it";
    EXPECT_EQ(record.isColour, f.colour) << f.file;
    EXPECT_EQ(record.bitsPerSample, f.bits) << f.file;
    ASSERT_EQ(record.width, f.width) << f.file;
    ASSERT_EQ(record.height, f.height) << f.file;
    PixelBuffer buffer;
    ASSERT_TRUE(AllocatePixelBuffer(record, buffer));
    LoadPixels(record, buffer);
    const test::Bytes raw = test::ReadBytes(f.raw);
    ASSERT_EQ(raw.size(), 2 * buffer.size()) << f.file;
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < buffer.size(); ++i) wrong += buffer[i] != test::Le16(raw, 2 * i);
    EXPECT_EQ(wrong, 0u) << f.file << ": samples differ from the other decoder's";
    EXPECT_EQ(WrongDisplayPixels(record, buffer, test::ReadBytes(input.displayBitmapPath)), 0u)
        << f.file << ": display bitmap";
    // The import that keeps the picture and the samples in memory writes the same display
    // bitmap and keeps the same samples (a compressed file is decoded once for both).
    PreparationInput kept = input;
    kept.displayBitmapPath = dir.Path("k.bmp");
    kept.tiffCopyPath = dir.Path("k.tiff");
    kept.sampleFilePath = dir.Path("k.bin");
    ImageRecord keptRecord;
    ImportedImage memory;
    ASSERT_TRUE(PrepareImageFiles(kept, keptRecord, &memory).ok()) << f.file;
    EXPECT_EQ(test::ReadBytes(kept.displayBitmapPath), test::ReadBytes(input.displayBitmapPath))
        << f.file << ": display bitmap of the import in memory";
    EXPECT_TRUE(memory.samples.empty() || memory.samples == buffer) << f.file;
    // The command line reads the same samples straight from the file.
    PreparationInput direct;
    direct.path = f.file;
    direct.validBits = 16;
    ImageRecord directRecord;
    ASSERT_TRUE(PrepareImageFiles(direct, directRecord).ok()) << f.file;
    PixelBuffer fromSource;
    ASSERT_TRUE(LoadPixelsFromSource(direct, directRecord, fromSource)) << f.file;
    EXPECT_TRUE(fromSource == buffer) << f.file << ": straight from the file";
}

TEST(ThirdPartyFiles, EachVariantReadEqualOrRefused) {
    test::ScratchDir dir;
    ASSERT_TRUE(MakeFixtures(dir, dir.Path("fx"))) << test::ReadBytes(dir.Path("log.txt")).data();
    const std::vector<Fixture> rows = Manifest(dir.Path("fx/manifest.txt"));
    ASSERT_GE(rows.size(), 60u);
    for (const Fixture& f : rows) Check(dir, f);
}

// Folders of the sample packages scripts/packages.sh lists: valid and invalid TIFFs of a TIFF
// checker, an image library's data folder, a TIFF decoder's test images.
TEST(ThirdPartyFiles, DebianSampleFilesReadEqualOrRefused) {
    test::ScratchDir dir;
    ASSERT_TRUE(MakeFixtures(dir, "--samples " + dir.Path("fx") + " " + NIVORA_SAMPLE_FOLDERS))
        << test::ReadBytes(dir.Path("log.txt")).data();
    const std::vector<Fixture> rows = Manifest(dir.Path("fx/manifest.txt"));
    // Fewer means the packages are not installed (./test.sh installs them).
    ASSERT_GE(rows.size(), 40u) << "sample packages missing: " << NIVORA_SAMPLE_FOLDERS;
    for (const Fixture& f : rows) Check(dir, f);
}

}  // namespace
}  // namespace nivora
