// The file work done ahead of the import gives byte for byte the work files, the record and
// the memory of an import that reads the file itself, and is dropped when the import differs
// from what it expected.
#include "imagefile/import_preload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/app/temp_folder.h"
#include "imagefile/import.h"

namespace nivora {
namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Hooks final : ImportHooks {
    int slot = 0;
    ImageRecord viewer;
    ImportedImage image;
    int FindFreeSlot(const std::string&) override { return slot; }
    bool ZoomFits(const ImageRecord&, const std::string&) override { return true; }
    void OpenPleaseWait() override {}
    void ClosePleaseWait() override {}
    bool CreateViewer(const ImageRecord& record, ImportedImage& kept) override {
        viewer = record;
        image = std::move(kept);
        return true;
    }
};

TEST(ImportPreload, SameFilesRecordAndMemoryAsAPlainImport) {
    const fs::path root = testing_support::TestNamedFolder("preload_");
    const std::string work = (root / "work").string();
    fs::create_directories(work);
    const ImportSettings settings{"1.00", "16", "ON"};
    for (const char* name :
         {"mono8.bmp", "rgb24.bmp", "mono8.tif", "rgb8_mm.tif", "mono12.tif", "mono16.tif"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(NIVORA_IMPORT_FIXTURES) + "/" + name;
        Hooks plain;
        ImageRecord record;
        ASSERT_TRUE(ImportImage(path, settings, work, plain, record).ok);

        // The import's input for slot 01, as ImportImage builds it.
        PreparationInput input;
        input.path = path;
        input.displayBitmapPath = work + "/import_img_01.bmp";
        input.tiffCopyPath = work + "/import_img_01.tiff";
        input.sampleFilePath = work + "/import_img_01.bin";
        input.displayRatio = "1.00";
        input.validBits = 16;
        input.automatic = true;
        // Written ahead into the work folder and renamed, or written from memory at the import.
        for (const bool folder : {true, false}) {
            SCOPED_TRACE(folder ? "renamed" : "written");
            ImportPreload preload;
            preload.Start(path, settings, folder ? work : std::string{});
            Hooks ahead;
            ahead.viewer.slot = 1;
            const std::optional<PreparationOutcome> used =
                preload.Use(input, ahead.viewer, ahead.image);
            ASSERT_TRUE(used.has_value());
            ASSERT_TRUE(used->ok());
            EXPECT_EQ(Bytes(ahead.viewer.displayBitmapPath), Bytes(plain.viewer.displayBitmapPath));
            EXPECT_EQ(Bytes(ahead.viewer.dataPath), Bytes(plain.viewer.dataPath));
            EXPECT_EQ(ahead.viewer.slot, 1);
            EXPECT_EQ(ahead.viewer.dataPath.empty(), plain.viewer.dataPath.empty());
            EXPECT_EQ(ahead.viewer.validBits, plain.viewer.validBits);
            EXPECT_EQ(ahead.viewer.isColour, plain.viewer.isColour);
            EXPECT_EQ(ahead.viewer.bmpBitCount, plain.viewer.bmpBitCount);
            EXPECT_EQ(ahead.viewer.dataKind, plain.viewer.dataKind);
            EXPECT_EQ(ahead.viewer.width, plain.viewer.width);
            EXPECT_EQ(ahead.viewer.fileName, plain.viewer.fileName);
            EXPECT_EQ(ahead.viewer.displayRatio, "1.00");
            EXPECT_EQ(ahead.image.samples, plain.image.samples);
            EXPECT_EQ(ahead.image.picture.bytes, plain.image.picture.bytes);
            EXPECT_EQ(ahead.image.picture.channels, plain.image.picture.channels);
            for (const auto& entry : fs::directory_iterator(work))
                EXPECT_NE(entry.path().filename().string().rfind(".preload_", 0), 0u)
                    << entry.path();
        }
    }
    fs::remove_all(root);
}

TEST(ImportPreload, OtherSettingsOrAnotherFileAreNotTaken) {
    const fs::path root = testing_support::TestNamedFolder("preload_");
    const std::string work = (root / "work").string();
    fs::create_directories(work);
    const std::string mono16 = std::string(NIVORA_IMPORT_FIXTURES) + "/mono16.tif";
    const std::string mono8 = std::string(NIVORA_IMPORT_FIXTURES) + "/mono8.tif";
    PreparationInput input;
    ImageRecord record;
    ImportedImage image;

    ImportPreload preload;
    preload.Start(mono16, {"0.500", "16", "ON"});
    input.path = mono16;
    input.validBits = 10;  // the file turned out to say VALID_BITS=10, AUTO_BIT=OFF
    input.automatic = false;
    EXPECT_FALSE(preload.Take(input, record, image));
    EXPECT_FALSE(preload.Take(input, record, image));  // used up

    preload.Start(mono16, {"0.500", "16", "ON"});
    input.path = mono8;
    input.validBits = 16;
    input.automatic = true;
    EXPECT_FALSE(preload.Take(input, record, image));
    EXPECT_TRUE(image.samples.empty());

    preload.Start(mono16, {"0.500", "16", "ON"});
    preload.Clear();
    input.path = mono16;
    EXPECT_FALSE(preload.Take(input, record, image));

    // Files of a process that ended before its import go; those of a preload not taken too.
    { std::ofstream(work + "/.preload_1.bmp") << "x"; }
    preload.Start(mono16, {"0.500", "16", "ON"}, work);
    input.path = mono8;
    EXPECT_FALSE(preload.Use(input, record, image).has_value());
    EXPECT_TRUE(fs::is_empty(work));

    // A file that fails is never taken: the import reports it in its own order.
    preload.Start(std::string(NIVORA_IMPORT_FIXTURES) + "/webp8.tif", {"0.500", "16", "ON"});
    input.path = std::string(NIVORA_IMPORT_FIXTURES) + "/webp8.tif";
    EXPECT_FALSE(preload.Take(input, record, image));
    fs::remove_all(root);
}

}  // namespace
}  // namespace nivora
