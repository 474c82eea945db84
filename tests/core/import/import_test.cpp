/*
 * Runs whole imports through RunImport on fixture files, with windows that record instead of
 * opening. An import finds a slot, checks kind, size and zoom, writes the slot's work files, and
 * hands record and pixels to CreateViewerWindow. With a preload passed in, the viewer comes first
 * and the files follow in the background, so such a test must wait before it looks at them. Slots
 * are shared through ProcessSignals: the recorder marks a slot as open and CloseViewer frees it.
 * Failures arrive as error box texts, and the tests also check what is left in the work folder.
 */
#include "app/import_runner.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/app/temp_folder.h"
#include "core/import/tiff_fixture.h"
#include "imagefile/import.h"
#include "imagefile/import_preload.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/text_helpers.h"
#include "imagefile/work_files_in_background.h"
#include "viewer/display_image_load.h"

namespace nivora {
namespace {

namespace fs = std::filesystem;

// The build supplies the folder as a macro.
const std::string kFixtures = NIVORA_IMPORT_FIXTURES;

std::string Fixture(const std::string& name) { return kFixtures + "/" + name; }

// A file that cannot be opened gives an empty vector, not an error. Two missing files would
// therefore compare equal, so a comparison needs its own check that the file exists or has
// content.
std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The texts of one box in the order ShowErrorBox receives them. Warnings are recorded here as
// well.
struct ErrorBox {
    std::string suffix, middle, top, bottom;
};

// Overrides only the calls that would open or close a window, so the program's own
// ProgramImportHooks still does the rest, such as choosing the slot. It keeps a reference to the
// signals, which must outlive it.
class RecordingWindows final : public ProgramImportHooks {
  public:
    explicit RecordingWindows(ProcessSignals& signals)
        : ProgramImportHooks(signals), signals_(signals) {}
    void ShowErrorBox(const std::string& suffix, const std::string& middle, const std::string& top,
                      const std::string& bottom) override {
        errors.push_back({suffix, middle, top, bottom});
    }
    void OpenPleaseWait() override { ++waitOpened; }
    void ClosePleaseWait() override { ++waitClosed; }
    bool CreateViewerWindow(const ImageRecord& record, ImportedImage& image) override {
        // Looks at the disk at the very moment the viewer is made, because the files may appear
        // soon afterwards. This list, viewers and images grow together, so one index fits all
        // three.
        filesAtViewer.push_back(fs::exists(record.displayBitmapPath) ||
                                (!record.dataPath.empty() && fs::exists(record.dataPath)));
        viewers.push_back(record);
        // Takes the pixels away from the import, as its parameter allows, so tests find them only
        // in images.
        images.push_back(std::move(image));
        signals_.slots[record.slot].viewerOpen = 1;  // as the viewer does when it starts
        return true;
    }
    // What closing the viewer of `slot` does.
    void CloseViewer(int slot) {
        // Records of closed viewers stay in the list and slots are used again, so the search
        // starts at the newest one to find the viewer now open in that slot.
        auto v = std::find_if(viewers.rbegin(), viewers.rend(),
                              [slot](const ImageRecord& r) { return r.slot == slot; });
        // In a helper, ASSERT leaves only the helper; the calling test carries on with a recorded
        // failure.
        ASSERT_NE(v, viewers.rend());
        fs::remove(v->displayBitmapPath);
        // Images without a data file, such as the BMP fixtures, have an empty dataPath.
        if (!v->dataPath.empty()) fs::remove(v->dataPath);
        signals_.slots[slot].viewerOpen = 0;
    }
    std::vector<ErrorBox> errors;
    std::vector<ImageRecord> viewers;
    std::vector<bool> filesAtViewer;  // any of its work files was there when it was made
    std::vector<ImportedImage> images;
    int waitOpened = 0;
    int waitClosed = 0;

  private:
    ProcessSignals& signals_;
};

using testing::WriteTiff8;

// Gives each test its own work folder, signals and recorder. The background writer is the one
// thing shared by the whole process, so TearDown has to leave it idle and without a pending
// failure.
class ImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = testing_support::TestNamedFolder("import_");
        work = (root / "work").string();
        fs::create_directories(work);
        signals = ProcessSignals{};
    }
    void TearDown() override {
        // Work files still being written would fail once their folder is gone.
        WorkFilesInBackground::OfProgram().Wait();
        // A failure nobody took would otherwise turn up in a later test. A test that provokes one
        // must fetch it itself, through ReportFilesWrittenLater.
        EXPECT_FALSE(WorkFilesInBackground::OfProgram().TakeFailure().has_value());
        fs::remove_all(root);
    }

    // Imports without a preload, so the work files are complete before the viewer is made. The
    // defaults are automatic valid bits and a zoom of one half.
    ImportResult Import(const std::string& path, const std::string& imgSize = "0.500") {
        ImportSettings s{imgSize, "16", "ON"};
        return RunImport(path, s, work, windows, record);
    }
    std::string Work(const std::string& name) const { return work + "/" + name; }

    fs::path root;
    std::string work;
    // Must be declared before windows, which is constructed with a reference to it.
    ProcessSignals signals;
    RecordingWindows windows{signals};
    ImageRecord record;
};

TEST_F(ImportTest, EveryFailureGivesItsTwoLinesAndNoViewer) {
    fs::create_directories(root / "folder.bmp");
    // 5 characters of folder, 251 of name and 4 of extension.
    const std::string longPath = "/tmp/" + std::string(251, 'a') + ".bmp";  // 260 characters
    struct Row {
        std::string path, top, bottom;
    } rows[] = {
        {(root / "missing.bmp").string(), "File: missing.bmp", "Failed to Open Image File"},
        {(root / "folder.bmp").string(), "File: folder.bmp", "Failed to Open Image File"},
        {Fixture("text.bmp"), "File: text.bmp", "This is an unsupported or invalid image file."},
        {Fixture("mono10.tif"), "This TIFF file is 10-bit.",
         "Only 8, 12, and 16-bit formats are supported."},
        {Fixture("webp8.tif"), "File Format Error", "Compressed files are not supported."},
        {Fixture("lerc16.tif"), "File: lerc16.tif", "This file is invalid or corrupt."},
        {Fixture("truncated.bmp"), "File Format Error", "This image file is invalid."},
        {Fixture("rle8.bmp"), "File Format Error", "Compressed files are not supported."},
        {Fixture("cmyk.tif"), "File Format Error", "\"CMYK\" foramt files are not supported."},
        {Fixture("bits1.bmp"), "File Format Error", "1-Bit BMP file is not supported."},
        {Fixture("bits4.bmp"), "File Format Error", "4-Bit BMP file is not supported."},
        {Fixture("rgb16.bmp"), "File Format Error", "This file is not supported."},
        {longPath, "File: " + ShortenForDisplay(38, FileNameOf(longPath)), kPathTooLongBottom},
    };
    // Errors are cleared for each row but viewers is not, so the check for no viewer covers all
    // rows so far.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        windows.errors.clear();
        const ImportResult r = Import(row.path);
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(windows.errors.size(), 1u);
        EXPECT_EQ(windows.errors[0].suffix, " : Error");
        EXPECT_EQ(windows.errors[0].middle, "");
        EXPECT_EQ(windows.errors[0].top, row.top);
        EXPECT_EQ(windows.errors[0].bottom, row.bottom);
        EXPECT_TRUE(windows.viewers.empty());
        // Also what was written before the failure (the copy of a compressed TIFF) is gone.
        EXPECT_TRUE(fs::is_empty(work)) << fs::directory_iterator(work)->path();
    }
    // None of these files may open the wait window, or it could flash up just before an error.
    EXPECT_EQ(windows.waitOpened, 0);
}

// An empty path is not reported as an error: the result is false and no box appears.
TEST_F(ImportTest, EmptyPathFailsSilently) {
    EXPECT_FALSE(Import("").ok);
    EXPECT_TRUE(windows.errors.empty());
}

// Imports one file of each kind and checks three things: the record, the files on disk, and that
// the pixels handed over in memory equal those read back from the files. A BMP has no data file, a
// TIFF is copied, and mono16.tif gets a file of samples instead.
TEST_F(ImportTest, WorkFilesAndRecordForEachKind) {
    struct Row {
        std::string file;
        std::string dataExt;  // "" for none
        std::uint32_t fileKind, dataKind, bits, validBits, tiffBits, bmpBitCount;
        std::uint8_t binData, isColour;
    } rows[] = {
        {"mono8.bmp", "", 1, 0, 8, 0, 0, 8, 0, 0},
        {"rgb24.bmp", "", 1, 0, 8, 0, 0, 24, 0, 1},
        {"mono8.tif", ".tiff", 2, 2, 8, 8, 8, 0, 0, 0},
        {"rgb8_mm.tif", ".tiff", 3, 3, 8, 8, 8, 0, 0, 1},
        {"mono12.tif", ".tiff", 2, 2, 12, 12, 12, 0, 0, 0},
        {"mono16.tif", ".bin", 2, 4, 16, 12, 16, 0, 1, 0},  // samples use the top 12 bits
    };
    // No viewer is closed in this test, so the slot rises by one with each row, and six rows stay
    // below the eight slots.
    int slot = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string nn = "import_img_0" + std::to_string(slot);
        // The text is built only on failure, and even then the error list may be empty.
        ASSERT_TRUE(Import(Fixture(row.file), "1.00").ok)
            << (windows.errors.empty() ? "" : windows.errors.back().bottom);
        ASSERT_EQ(windows.viewers.size(), static_cast<std::size_t>(slot + 1));
        const ImageRecord& v = windows.viewers.back();
        EXPECT_EQ(v.slot, slot);
        EXPECT_EQ(v.displayBitmapPath, Work(nn + ".bmp"));
        EXPECT_TRUE(fs::is_regular_file(v.displayBitmapPath));
        EXPECT_EQ(v.dataPath, row.dataExt.empty() ? "" : Work(nn + row.dataExt));
        if (row.dataExt == ".tiff") {
            // The copy has to be exact, including tags the program does not read.
            EXPECT_EQ(Bytes(v.dataPath), Bytes(Fixture(row.file)));
        }
        if (row.dataExt == ".bin") {
            // 24 x 16 samples of two bytes, 768 bytes without any header.
            EXPECT_EQ(fs::file_size(v.dataPath), 24u * 16u * 2u);
        }
        EXPECT_EQ(v.fileName, row.file);
        EXPECT_EQ(v.sourcePath, Fixture(row.file));
        EXPECT_EQ(v.displayRatio, "1.00");
        EXPECT_EQ(v.width, 24);
        EXPECT_EQ(v.height, 16);
        EXPECT_EQ(v.fileKind, row.fileKind);
        EXPECT_EQ(v.dataKind, row.dataKind);
        EXPECT_EQ(v.bitsPerSample, row.bits);
        EXPECT_EQ(v.validBits, row.validBits);
        EXPECT_EQ(v.tiffBitsPerSample, row.tiffBits);
        EXPECT_EQ(v.bmpBitCount, row.bmpBitCount);
        EXPECT_EQ(v.pixelFormat, "Mono8");
        EXPECT_EQ(v.binData, row.binData);
        EXPECT_EQ(v.isColour, row.isColour);
        EXPECT_EQ(signals.relayoutRequest[slot], 1);

        // The viewer is handed in memory exactly what it would read back from the work files.
        const ImportedImage& kept = windows.images.back();
        PixelBuffer fromFiles;
        // The buffer is sized from the record first, because LoadPixels fills a buffer that must
        // already exist.
        ASSERT_TRUE(AllocatePixelBuffer(v, fromFiles));
        LoadPixels(v, fromFiles);
        EXPECT_EQ(kept.samples, fromFiles);
        // Nothing is handed over in `none`, so the picture has to come from the display bitmap on
        // disk.
        DisplayImage none;
        DisplayImage fromFile;
        ASSERT_TRUE(TakeDisplayImage(v, none, fromFile));
        ASSERT_TRUE(kept.picture.HasBitmap());
        EXPECT_EQ(kept.picture.channels, row.isColour ? 3u : 1u);
        const PictureView a = kept.picture.View();
        const PictureView b = fromFile.View();
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.height, b.height);
        // Rows are compared one by one over their visible bytes only, so padding at the end of a
        // row may differ. A different channel count shows up as different lengths.
        for (int y = 0; y < a.height; ++y) {
            const std::vector<std::uint8_t> ra(a.Row(y), a.Row(y) + a.width * a.channels);
            const std::vector<std::uint8_t> rb(b.Row(y), b.Row(y) + b.width * b.channels);
            EXPECT_EQ(ra, rb) << "row " << y;
        }
        ++slot;
    }
    EXPECT_TRUE(windows.errors.empty());
}

// Without automatic detection the valid bits are the setting's, not the file's.
TEST_F(ImportTest, ValidBitsFromTheSettingWhenNotAutomatic) {
    // Automatic detection finds 12 bits in this file, so 10 can only come from the setting. The
    // leading space in the text must not matter.
    ASSERT_TRUE(RunImport(Fixture("mono16.tif"), {"1.00", " 10", "OFF"}, work, windows, record).ok);
    ASSERT_EQ(windows.viewers.size(), 1u);
    EXPECT_EQ(windows.viewers[0].validBits, 10u);
    EXPECT_EQ(windows.viewers[0].dataKind, 4u);
}

// Mono12 in the low bits of 16-bit words: the choice of LOW_BITS, and a warning, once, where
// the upper-bit reading chosen would show it as 0 to 255.
TEST_F(ImportTest, CameraDataInTheLowBits) {
    // The samples of the fixture. The first two, 3 and 4095, are nearly the smallest and the
    // largest, and the table below follows them through each setting.
    const std::vector<std::uint16_t> mono12 = {3,    4095, 2048, 17,  100, 4000, 1,    2222,
                                               2222, 1,    4000, 100, 17,  2048, 4095, 3};
    // The stored sample and the displayed byte are checked separately, since a setting can keep
    // one exact and lose detail in the other.
    struct Row {
        ImportSettings settings;
        std::uint32_t validBits;
        SampleAlignment alignment;
        std::uint16_t firstSample, secondSample;  // 3 and 4095 as the viewer holds them
        std::uint8_t secondDisplay;               // of 4095
        std::size_t warnings;
    };
    // Low 12 bits keep 4095 and show 4095 >> 4 = 255. High 16 bits keep it too but show 4095 >> 8
    // = 15. High 12 bits shift the sample itself by 4, so 3 becomes 0 and 4095 becomes 255, and
    // the dropped bits cause the warning. Low 10 bits keep 4095, although it exceeds 1023, so the
    // display stops at 255 and a warning appears.
    const Row rows[] = {
        {{"1.00", "16", "ON", "ON"}, 12, SampleAlignment::Low, 3, 4095, 255, 0},
        {{"1.00", "12", "OFF", "ON"}, 12, SampleAlignment::Low, 3, 4095, 255, 0},
        {{"1.00", "16", "ON"}, 16, SampleAlignment::High, 3, 4095, 15, 0},  // the default
        {{"1.00", "12", "OFF"}, 12, SampleAlignment::High, 0, 255, 15, 1},
        {{"1.00", "12", "OFF", "OFF"}, 12, SampleAlignment::High, 0, 255, 15, 1},
        {{"1.00", "10", "OFF", "ON"}, 10, SampleAlignment::Low, 3, 4095, 255, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.settings.validBits + " " + r.settings.autoBit + " " + r.settings.lowBits);
        windows.errors.clear();
        const ImportResult result =
            RunImport(Fixture("mono12low.tif"), r.settings, work, windows, record);
        ASSERT_TRUE(result.ok);
        const ImageRecord& v = windows.viewers.back();
        EXPECT_EQ(v.validBits, r.validBits);
        EXPECT_EQ(v.sampleAlignment, r.alignment);
        const PixelBuffer& samples = windows.images.back().samples;
        ASSERT_EQ(samples.size(), mono12.size());
        EXPECT_EQ(samples[0], r.firstSample);
        EXPECT_EQ(samples[1], r.secondSample);
        if (r.alignment == SampleAlignment::Low) {
            EXPECT_EQ(samples, PixelBuffer(mono12));
        }
        DisplayImage shown;
        ASSERT_TRUE(LoadDisplayImage(v.displayBitmapPath, shown));
        // The index skips the first pixel, whatever its number of channels, and reads the first
        // channel of the second.
        EXPECT_EQ(shown.Row(0)[shown.channels], r.secondDisplay);
        // A warning uses the same box as an error, but the import still succeeds and has its
        // viewer.
        ASSERT_EQ(windows.errors.size(), r.warnings);
        if (r.warnings == 1) {
            EXPECT_EQ(windows.errors[0].suffix, " : Warning");
            EXPECT_EQ(windows.errors[0].top,
                      r.alignment == SampleAlignment::Low
                          ? "Lower 10bit: this image has set bits above bit 10."
                          : "Upper 12bit drops set low bits of this image.");
        }
        // Frees the slot and removes its files, so the next setting starts from the same state.
        windows.CloseViewer(v.slot);
    }
}

// Three imports take slots 0 to 2. Closing slot 1 makes it the next one used, and after that comes
// 3.
TEST_F(ImportTest, LowestFreeSlotAndNinthImage) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Import(Fixture("mono8.bmp")).ok);
    windows.CloseViewer(1);
    ASSERT_TRUE(Import(Fixture("mono8.bmp")).ok);
    EXPECT_EQ(windows.viewers.back().slot, 1);
    ASSERT_TRUE(Import(Fixture("mono8.bmp")).ok);
    EXPECT_EQ(windows.viewers.back().slot, 3);
    // Four more imports fill slots 4 to 7, so all eight are open. The list holds nine records by
    // then, because that of the closed viewer is still in it.
    for (int i = 4; i < 8; ++i) ASSERT_TRUE(Import(Fixture("mono8.bmp")).ok);
    ASSERT_TRUE(windows.errors.empty());

    EXPECT_FALSE(Import(Fixture("mono8.bmp")).ok);
    ASSERT_EQ(windows.errors.size(), 1u);
    EXPECT_EQ(windows.errors[0].top, "Too many images!");
    EXPECT_EQ(windows.errors[0].bottom, "Close at least 1 image.");
    EXPECT_EQ(windows.viewers.size(), 9u);  // the ninth attempt created none
}

// At full zoom the 30,000 pixels of width are too many. The box names 70%, which is 21,000 pixels,
// and the import at 50% needs only 15,000.
TEST_F(ImportTest, DisplaySizeLimitDependsOnTheRatio) {
    EXPECT_FALSE(Import(Fixture("wide.bmp"), "1.00").ok);
    ASSERT_EQ(windows.errors.size(), 1u);
    EXPECT_EQ(windows.errors[0].top, "A \"100%\" zoom is too large to display.");
    EXPECT_EQ(windows.errors[0].bottom, "The maximum zoom level for this image is \"70%\".");
    EXPECT_FALSE(fs::exists(Work("import_img_00.bmp")));

    ASSERT_TRUE(Import(Fixture("wide.bmp"), "0.50").ok);
    // The record keeps the width of the image itself, not the width at the chosen zoom.
    EXPECT_EQ(windows.viewers.back().width, 30000);
}

// The limit is 2048 x 2048 = 4,194,304 pixels and includes that number; one row fewer, 4,192,256
// pixels, opens no window. A zoom of 0.05 keeps the display size small enough to pass the zoom
// check.
TEST_F(ImportTest, PleaseWaitFromFourMegapixels) {
    const std::string big = (root / "big.tif").string();
    const std::string smaller = (root / "smaller.tif").string();
    WriteTiff8(big, 2048, 2048);
    WriteTiff8(smaller, 2048, 2047);
    ASSERT_TRUE(Import(smaller, "0.05").ok);
    EXPECT_EQ(windows.waitOpened, 0);
    ASSERT_TRUE(Import(big, "0.05").ok);
    EXPECT_EQ(windows.waitOpened, 1);
    EXPECT_EQ(windows.waitClosed, 1);
}

TEST_F(ImportTest, PleaseWaitClosesAfterAFailure) {
    const std::string big = (root / "big.tif").string();
    WriteTiff8(big, 2048, 2048);
    fs::create_directories(Work("import_img_00.tiff"));  // the copy cannot be written
    EXPECT_FALSE(Import(big, "0.05").ok);
    // Equal counts mean that no wait window stays open after the failure.
    EXPECT_EQ(windows.waitOpened, windows.waitClosed);
}

// A name taken by a folder frees nothing and must not be mistaken for a broken image.
TEST_F(ImportTest, UnwritableWorkFileIsReportedAndNothingIsRemoved) {
    const std::string blocked = "import_img_00.tiff";
    // The inner folder makes the outer one non-empty, so a simple remove cannot delete it and any
    // recursive cleanup would be noticed.
    fs::create_directories(Work(blocked + "/keep"));
    EXPECT_FALSE(Import(Fixture("mono8.tif")).ok);
    ASSERT_EQ(windows.errors.size(), 1u);
    EXPECT_EQ(windows.errors[0].top, "Work folder: " + ShortenForDisplay(25, work));
    // The middle line carries the system's own reason; for a broken image it is empty.
    EXPECT_EQ(windows.errors[0].middle, "Is a directory");
    EXPECT_EQ(windows.errors[0].bottom, kWorkFileBottom);
    EXPECT_TRUE(fs::is_directory(Work(blocked + "/keep")));
    EXPECT_TRUE(windows.viewers.empty());
}

// From the main window (a preload not started for it): the viewer is made from memory before
// any work file exists, and the files written after it are byte for byte those of an import
// that writes them first, with the same record and memory.
TEST_F(ImportTest, FromMemoryTheViewerComesFirstAndTheSameFilesAfterIt) {
    const ImportSettings settings{"1.00", "16", "ON"};
    for (const char* name :
         {"mono8.bmp", "rgb24.bmp", "mono8.tif", "rgb8_mm.tif", "mono12.tif", "mono16.tif"}) {
        SCOPED_TRACE(name);
        // Each file is imported twice, first with the files written ahead of the viewer and then
        // with a preload object that was not started. Passing the object is what puts the viewer
        // first.
        ASSERT_TRUE(RunImport(Fixture(name), settings, work, windows, record).ok);
        ImportPreload preload;
        ASSERT_TRUE(RunImport(Fixture(name), settings, work, windows, record, &preload).ok);
        ASSERT_GE(windows.viewers.size(), 2u);
        const std::size_t n = windows.viewers.size();
        // These references point into the viewers list and hold only until the next import adds to
        // it. Closing a viewer leaves the list alone.
        const ImageRecord& first = windows.viewers[n - 2];
        const ImageRecord& later = windows.viewers[n - 1];
        EXPECT_TRUE(windows.filesAtViewer[n - 2]);
        EXPECT_FALSE(windows.filesAtViewer[n - 1]);
        // The files are written in the background, so reading them before this point could find
        // them missing or incomplete.
        WorkFilesInBackground::OfProgram().Wait();
        EXPECT_EQ(Bytes(later.displayBitmapPath), Bytes(first.displayBitmapPath));
        // Bytes gives nothing for a missing file, so without this check two absent bitmaps would
        // count as equal.
        EXPECT_FALSE(Bytes(later.displayBitmapPath).empty());
        EXPECT_EQ(later.dataPath.empty(), first.dataPath.empty());
        if (!first.dataPath.empty()) {
            EXPECT_EQ(Bytes(later.dataPath), Bytes(first.dataPath));
        }
        EXPECT_EQ(later.validBits, first.validBits);
        EXPECT_EQ(later.dataKind, first.dataKind);
        EXPECT_EQ(later.isColour, first.isColour);
        EXPECT_EQ(later.bmpBitCount, first.bmpBitCount);
        EXPECT_EQ(later.fileName, first.fileName);
        EXPECT_EQ(windows.images[n - 1].samples, windows.images[n - 2].samples);
        EXPECT_EQ(windows.images[n - 1].picture.bytes, windows.images[n - 2].picture.bytes);
        // After a successful write there is nothing to report, and no box may appear.
        windows.ReportFilesWrittenLater(work);
        EXPECT_TRUE(windows.errors.empty());
        // Both slots are freed, so every file in the loop runs in slots 0 and 1.
        windows.CloseViewer(later.slot);
        windows.CloseViewer(first.slot);
    }
}

// Work files that cannot be written after their viewer appeared: the import's work-file error
// box, the slot's files gone (a folder of such a name stays), and the viewer asked to close.
TEST_F(ImportTest, WorkFilesFailingAfterTheViewerAreReportedAndRemoved) {
    fs::create_directories(Work("import_img_00.tiff/keep"));
    ImportPreload preload;
    // The import counts as successful, because the viewer already exists when the write fails.
    ASSERT_TRUE(
        RunImport(Fixture("mono8.tif"), {"0.500", "16", "ON"}, work, windows, record, &preload).ok);
    ASSERT_EQ(windows.viewers.size(), 1u);
    WorkFilesInBackground::OfProgram().Wait();
    // Only the TIFF copy is blocked, yet the bitmap of the same slot has to go too.
    EXPECT_FALSE(fs::exists(Work("import_img_00.bmp")));
    EXPECT_TRUE(fs::is_directory(Work("import_img_00.tiff/keep")));
    EXPECT_TRUE(windows.errors.empty());  // reported on the window thread's tick
    // Also takes the stored failure out of the background writer, which TearDown expects to be
    // empty.
    windows.ReportFilesWrittenLater(work);
    ASSERT_EQ(windows.errors.size(), 1u);
    EXPECT_EQ(windows.errors[0].suffix, kImportErrorSuffix);
    EXPECT_EQ(windows.errors[0].top, "Work folder: " + ShortenForDisplay(25, work));
    EXPECT_EQ(windows.errors[0].middle, "Is a directory");
    EXPECT_EQ(windows.errors[0].bottom, kWorkFileBottom);
    EXPECT_EQ(signals.slots[0].viewerCloseRequest, 1);
    windows.ReportFilesWrittenLater(work);
    EXPECT_EQ(windows.errors.size(), 1u);  // once
}

// A folder under the bitmap's name makes the search pass over slot 0. That differs from a folder
// under the name of the TIFF copy, which does not affect the search and makes the import fail.
TEST_F(ImportTest, AFolderNamedLikeASlotsBitmapTakesThatSlot) {
    fs::create_directories(Work("import_img_00.bmp/keep"));
    ASSERT_TRUE(Import(Fixture("mono8.tif")).ok);
    EXPECT_TRUE(windows.errors.empty());
    ASSERT_EQ(windows.viewers.size(), 1u);
    EXPECT_EQ(windows.viewers[0].slot, 1);
    EXPECT_TRUE(fs::is_regular_file(Work("import_img_01.bmp")));
    EXPECT_TRUE(fs::is_directory(Work("import_img_00.bmp/keep")));
}

// Files may grow only so far while this lives: a write past the limit fails with EFBIG,
// after the bytes before it reached the disk, as on a disk that fills up.
class FileSizeLimit {
  public:
    // Lowers only the soft limit, so the old value can be restored without special rights. The
    // limit holds for the whole process, background threads included.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. With the signal ignored, the write returns an error
        // that the import can report.
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit goes back before the signal handler does, so there is no moment when a long write
    // could end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    // A copy would restore the old settings a second time, possibly while the other object still
    // needs the limit.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*oldSignal_)(int) = SIG_DFL;
};

// A write that fails is the work folder's fault, not the image's, whichever writer meets it,
// and the failed import leaves nothing behind: no partial file keeps the disk full, no
// display bitmap takes the slot. The display bitmaps of the fixtures take 1,206 bytes.
TEST_F(ImportTest, AFailedWriteIsReportedWithItsReasonAndLeavesNoWorkFile) {
    // A bitmap of 24 x 16 pixels takes 54 + 16 x 72 = 1,206 bytes. A limit of 1,000 therefore lets
    // the TIFF copy of 506 bytes or the sample file of 768 through and stops the bitmap, while 300
    // already stops the file written before it.
    struct Row {
        const char* file;
        rlim_t limit;        // bytes a file may reach
        const char* writer;  // the writer that meets the limit
    } rows[] = {
        {"mono8.bmp", 1000, "display bitmap, row by row"},
        {"rgb24.bmp", 1000, "display bitmap, copied"},
        {"mono8.tif", 300, "TIFF copy (506 bytes)"},
        {"mono8.tif", 1000, "display bitmap after the copy"},
        {"mono16.tif", 300, "sample file (768 bytes)"},
        {"mono16.tif", 1000, "display bitmap after the sample file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + ": " + row.writer);
        windows.errors.clear();
        ImportResult result;
        {
            // The limit ends with this block, so it applies to the import and not to the checks
            // after it.
            FileSizeLimit limit(row.limit);
            result = Import(Fixture(row.file));
        }
        EXPECT_FALSE(result.ok);
        ASSERT_EQ(windows.errors.size(), 1u);
        EXPECT_EQ(windows.errors[0].top, "Work folder: " + ShortenForDisplay(25, work));
        EXPECT_EQ(windows.errors[0].middle, "File too large");
        EXPECT_EQ(windows.errors[0].bottom, kWorkFileBottom);
        EXPECT_TRUE(windows.viewers.empty());
        // The path in the message is read only when the check fails, that is, when the folder has
        // an entry to name.
        EXPECT_TRUE(fs::is_empty(work)) << fs::directory_iterator(work)->path();
    }

    // A link planted under a work file's name is replaced, never written through: its target
    // stays as it was and the name holds the user's private file.
    const fs::path outside = root / "outside";
    for (const auto& [file, name] : {std::pair{"mono8.tif", "import_img_00.tiff"},
                                     std::pair{"mono16.tif", "import_img_00.bin"}}) {
        SCOPED_TRACE(name);
        windows.errors.clear();
        // Written afresh in each round, so the target always starts with the same four bytes.
        std::ofstream(outside) << "keep";
        fs::create_symlink(outside, Work(name));
        EXPECT_TRUE(Import(Fixture(file)).ok);
        EXPECT_TRUE(windows.errors.empty());
        EXPECT_EQ(fs::file_size(outside), 4u);
        // symlink_status does not follow links, so this looks at the name itself and would notice
        // a link still standing there.
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(Work(name))));
        EXPECT_EQ(fs::status(Work(name)).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        // Frees slot 0, so that the second pair meets its link under the name it expects.
        windows.CloseViewer(0);
        EXPECT_TRUE(fs::is_empty(work)) << fs::directory_iterator(work)->path();
    }

    // Display bitmaps left in every slot's name take no slot: the next import writes over
    // the first and opens its viewer.
    for (int s = 0; s < 8; ++s) std::ofstream(Work("import_img_0" + std::to_string(s) + ".bmp"));
    ASSERT_TRUE(Import(Fixture("mono16.tif")).ok);
    EXPECT_EQ(windows.viewers.back().slot, 0);
    // The leftover file was empty, so the full size of 54 + 16 x 72 bytes shows that it was
    // replaced.
    EXPECT_EQ(fs::file_size(Work("import_img_00.bmp")), 1206u);
}

// The file disappears after its kind and size were read.
TEST_F(ImportTest, FileThatVanishesBeforeItIsReadIsReported) {
    const std::string path = (root / "gone.bmp").string();
    fs::copy_file(Fixture("mono8.bmp"), path);
    // The zoom check comes after kind and size are known and before the pixels are read, which
    // makes ZoomFits the right moment to delete the file.
    struct VanishingHooks final : ImportHooks {
        std::string path;
        int FindFreeSlot(const std::string&) override { return 0; }
        bool ZoomFits(const ImageRecord&, const std::string&) override {
            fs::remove(path);
            return true;
        }
        void OpenPleaseWait() override {}
        void ClosePleaseWait() override {}
        // Assigns and returns in one step; the flag would show that a viewer was made for a file
        // that is gone.
        bool CreateViewer(const ImageRecord&, ImportedImage&) override { return created = true; }
        bool created = false;
    } hooks;
    hooks.path = path;
    // Calls ImportImage directly, so the two lines come back in the result and no error box is
    // involved.
    const ImportResult r = ImportImage(path, {"0.500", "16", "ON"}, work, hooks, record);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.top, "File: gone.bmp");
    EXPECT_EQ(r.bottom, "Failed to Open Image File");
    EXPECT_FALSE(hooks.created);
    EXPECT_FALSE(fs::exists(Work("import_img_00.bmp")));
}

}  // namespace
}  // namespace nivora
