// Files written by ImageMagick, libtiff's tiffcp, Pillow and tifffile, read through the
// import and the viewer's loading, against the values their writers were given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "image_bytes.h"
#include "imagefile/image_preparation.h"
#include "imagefile/pixel_loading.h"

namespace nivora {
namespace {

struct Fixture {
    std::string file, expectation;
    int colour = 0;
    std::uint32_t bits = 0;
    std::uint16_t width = 0, height = 0;
};

class ThirdPartyFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new test::ScratchDir;
        const std::string command = std::string("/usr/bin/python3 ") + NIVORA_FIXTURE_SCRIPT + " " +
                                    dir_->Path("fx") + " > " + dir_->Path("log.txt") + " 2>&1";
        made_ = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::vector<Fixture> Manifest() {
        std::vector<Fixture> rows;
        std::ifstream in(dir_->Path("fx/manifest.txt"));
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream s(line);
            Fixture f;
            s >> f.file >> f.expectation >> f.colour >> f.bits >> f.width >> f.height;
            if (s) rows.push_back(f);
        }
        return rows;
    }
    static std::string Fx(const std::string& name) { return dir_->Path("fx/" + name); }

    static test::ScratchDir* dir_;
    static bool made_;
};

test::ScratchDir* ThirdPartyFiles::dir_ = nullptr;
bool ThirdPartyFiles::made_ = false;

TEST_F(ThirdPartyFiles, SamplesEqualTheWritersValues) {
    ASSERT_TRUE(made_) << test::ReadBytes(dir_->Path("log.txt")).data();
    const std::vector<Fixture> rows = Manifest();
    ASSERT_GE(rows.size(), 20u);
    for (const Fixture& f : rows) {
        PreparationInput input;
        input.path = Fx(f.file);
        input.displayBitmapPath = dir_->Path("w.bmp");
        input.tiffCopyPath = dir_->Path("w.tiff");
        input.sampleFilePath = dir_->Path("w.bin");
        input.validBits = 16;
        input.automatic = false;
        ImageRecord record;
        const PreparationOutcome outcome = PrepareImageFiles(input, record);
        if (f.expectation == "samplefile") {
            EXPECT_EQ(outcome.failure, ImportFailure::SampleFile) << f.file;
            continue;
        }
        if (f.expectation.rfind("conversion:", 0) == 0) {
            EXPECT_EQ(outcome.failure, ImportFailure::Conversion) << f.file;
            EXPECT_EQ(static_cast<int>(outcome.conversion), std::stoi(f.expectation.substr(11)))
                << f.file;
            continue;
        }
        ASSERT_TRUE(outcome.ok()) << f.file;
        EXPECT_EQ(record.isColour, f.colour) << f.file;
        EXPECT_EQ(record.bitsPerSample, f.bits) << f.file;
        EXPECT_EQ(record.width, f.width) << f.file;
        EXPECT_EQ(record.height, f.height) << f.file;
        PixelBuffer buffer;
        ASSERT_TRUE(AllocatePixelBuffer(record, buffer));
        LoadPixels(record, buffer);
        const test::Bytes raw = test::ReadBytes(Fx(f.file + ".raw"));
        ASSERT_EQ(raw.size(), 2 * buffer.size()) << f.file;
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < buffer.size(); ++i)
            wrong += buffer[i] != test::Le16(raw, 2 * i);
        EXPECT_EQ(wrong, 0u) << f.file;
    }
}

}  // namespace
}  // namespace nivora
