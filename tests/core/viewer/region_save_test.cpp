/*
 * Follows a region from the image buffer to a file: the proposed name, the copied samples, the
 * depth and format of the job, and the first bytes on disk. FakeHooks answers the dialog and
 * records messages and paths, but passes SaveImage on to the real writer, so the tests read back
 * real files from a temporary folder. The file kind of the source decides the format, whatever
 * extension the user picks. Cancelling, a region that is off and a failed write must leave no
 * message, no stored path and no file.
 */
#include "viewer/region_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/app/temp_folder.h"

namespace nivora {
namespace {

namespace fs = std::filesystem;

class FakeHooks : public RegionSaveHooks {
  public:
    // Setting this to false plays a user who cancels the dialog. With true, chosenPath must be set
    // first if a file is to be written.
    bool answer = true;
    std::string chosenPath;
    // These stay empty until the dialog is asked for, which is how a test proves that it never
    // opened.
    std::string askedFilter, askedExtension, askedInitial;
    int saves = 0, shown = 0;
    std::string shownText, storedPath;
    RegionSaveJob saved;

    bool AskSavePath(const std::string& filter, const std::string& extension,
                     const std::string& initial, std::string& path, std::string& folder) override {
        askedFilter = filter;
        askedExtension = extension;
        askedInitial = initial;
        // The request is recorded before this return, and path and folder stay untouched on a
        // cancel.
        if (!answer) return false;
        path = chosenPath;
        folder = fs::path(chosenPath).parent_path().string();
        return true;
    }
    bool SaveImage(const RegionSaveJob& job, const std::string& path) override {
        ++saves;
        saved = job;
        // The qualifier is needed: inside the class the member SaveImage hides the free function
        // with three parameters.
        return nivora::SaveImage(job.header, job.data, path);
    }
    void ShowSaved(const std::string& message) override {
        ++shown;
        shownText = message;
    }
    void StoreSavePath(const std::string& pathSave) override { storedPath = pathSave; }
};

// Kind 1 is an 8-bit BMP; other kinds give a TIFF name with 12 valid bits in 16-bit samples, so
// the two depths can be told apart.
ImageRecord Record(std::uint32_t kind, std::uint16_t w, std::uint16_t h, std::uint8_t colour) {
    ImageRecord r;
    r.fileName = kind == 1 ? "sample.bmp" : "sample.tif";
    r.fileKind = kind;
    r.width = w;
    r.height = h;
    r.isColour = colour;
    r.bitsPerSample = kind == 1 ? 8 : 16;
    r.validBits = kind == 1 ? 8 : 12;
    return r;
}

// Every sample tells where it came from: (row * width + column) * planes + plane.
PixelBuffer Numbered(const ImageRecord& r) {
    PixelBuffer p(std::size_t(r.width) * r.height * (r.isColour ? 3 : 1));
    // The modulo keeps values within 12 bits. The largest image here has 20 * 15 * 3 = 900
    // samples, so no number repeats.
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint16_t>(i % 4096);
    return p;
}

class RegionSaveTest : public ::testing::Test {
  protected:
    // ctest runs the tests of this fixture in parallel processes: each gets its own folder.
    testing_support::TempFolder folder{"nivora_region_save"};
    // Members are initialised in the order of declaration, so this must stay below folder.
    fs::path dir = folder.path();
    void SetUp() override { ASSERT_TRUE(folder.ok()); }
};

TEST(RegionDefaultFileName, NamesAndExtensions) {
    ImageRecord tif = Record(2, 640, 480, 0);
    // The name is the stem, then left.top and right.bottom of the region.
    EXPECT_EQ(RegionDefaultFileName(tif, {257, 193, 384, 288}), "sample_257.193_384.288.tif");
    ImageRecord bmp = Record(1, 640, 480, 0);
    // Without a dot there is no stem, and the name starts at the underscore.
    bmp.fileName = "noext";
    EXPECT_EQ(RegionDefaultFileName(bmp, {0, 0, 9, 9}), "_0.0_9.9.bmp");
    // Only the last dot ends the stem.
    bmp.fileName = "a.b.c.bmp";
    EXPECT_EQ(RegionDefaultFileName(bmp, {0, 0, 9, 9}), "a.b.c_0.0_9.9.bmp");
    bmp.fileName = ".bmp";  // a leading "." is no extension
    EXPECT_EQ(RegionDefaultFileName(bmp, {1, 2, 3, 4}), "_1.2_3.4.bmp");
    // Coordinates above 32767 would turn negative if they passed through a signed 16-bit value.
    ImageRecord big = Record(3, 60000, 10, 0);
    EXPECT_EQ(RegionDefaultFileName(big, {40000, 0, 50000, 9}), "sample_40000.0_50000.9.tif");
}

TEST(CopyRegionSamples, ColourRowsInBufferOrder) {
    const ImageRecord r = Record(1, 20, 15, 1);
    const PixelBuffer pixels = Numbered(r);
    const std::vector<std::uint16_t> s = CopyRegionSamples(pixels, r, {3, 2, 12, 11});
    // Both ends are included: columns 3 to 12 and rows 2 to 11 give 10 * 10 pixels of 3 planes.
    ASSERT_EQ(s.size(), 300u);
    EXPECT_EQ(s[0], (2 * 20 + 3) * 3);        // B of (3, 2)
    EXPECT_EQ(s[2], (2 * 20 + 3) * 3 + 2);    // its R
    EXPECT_EQ(s[29], (2 * 20 + 12) * 3 + 2);  // R of the row's last pixel
    EXPECT_EQ(s[30], (3 * 20 + 3) * 3);       // next row
    EXPECT_EQ(s[299], (11 * 20 + 12) * 3 + 2);
    // A buffer shorter than the record promises gives an empty result, not a partial copy.
    EXPECT_TRUE(CopyRegionSamples(PixelBuffer(10), r, {3, 2, 12, 11}).empty());
    // Column 20 is one past the last column, 19, and is refused rather than clamped.
    EXPECT_TRUE(CopyRegionSamples(pixels, r, {3, 2, 20, 11}).empty());
}

TEST_F(RegionSaveTest, BmpSourceStaysBmpWhateverTheName) {
    const ImageRecord r = Record(1, 20, 15, 1);
    FakeHooks hooks;
    hooks.chosenPath = (dir / "cut.tif").string();
    const auto result =
        SaveRegionImage(Numbered(r), r, {3, 2, 12, 11}, true, dir.string() + "/", hooks);
    EXPECT_EQ(result, RegionSaveResult::Saved);
    EXPECT_EQ(hooks.askedFilter,
              "All Files(*.*)|*.*|BMP Files(*.bmp)|*.bmp|TIFF Files(*.tif;*.tiff)|*.tif;*.tiff||");
    EXPECT_EQ(hooks.askedExtension, "bmp");
    EXPECT_EQ(hooks.askedInitial, dir.string() + "/sample_3.2_12.11.bmp");
    EXPECT_EQ(hooks.saved.header.bitsPerSample, 8u);
    EXPECT_EQ(hooks.saved.data.asTiff, 0);
    EXPECT_EQ(hooks.saved.data.width, 10);
    std::ifstream in(hooks.chosenPath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(hooks.shownText, "Image file has been saved.");
    // The fake returns the folder without a closing slash. The stored path needs one, because the
    // proposed name is appended to it directly, as askedInitial shows.
    EXPECT_EQ(hooks.storedPath, dir.string() + "/");
}

TEST_F(RegionSaveTest, TiffSourceWritesValidBits) {
    const ImageRecord r = Record(2, 16, 16, 0);
    FakeHooks hooks;
    hooks.chosenPath = (dir / "cut.bmp").string();
    EXPECT_EQ(SaveRegionImage(Numbered(r), r, {0, 0, 3, 4}, true, "", hooks),
              RegionSaveResult::Saved);
    // The depth written is that of the valid bits, 12, not of the 16-bit samples that hold them.
    EXPECT_EQ(hooks.saved.header.bitsPerSample, 12u);
    EXPECT_EQ(hooks.saved.data.asTiff, 1);
    // Columns 0 to 3 and rows 0 to 4 make 4 * 5 samples of one plane.
    EXPECT_EQ(hooks.saved.data.samples.size(), 20u);
    std::ifstream in(hooks.chosenPath, std::ios::binary);
    char magic[2] = {};
    in.read(magic, 2);
    // A little-endian TIFF starts with "II", so the .bmp name has not changed the format.
    EXPECT_EQ(std::string(magic, 2), "II");
}

TEST_F(RegionSaveTest, CancelRegionOffAndFailedWriteChangeNothing) {
    const ImageRecord r = Record(2, 16, 16, 0);
    FakeHooks cancelled;
    cancelled.answer = false;
    EXPECT_EQ(SaveRegionImage(Numbered(r), r, {0, 0, 3, 3}, true, "", cancelled),
              RegionSaveResult::Cancelled);
    FakeHooks off;
    EXPECT_EQ(SaveRegionImage(Numbered(r), r, {0, 0, 3, 3}, false, "", off),
              RegionSaveResult::RegionOff);
    // The region is checked before the user is asked for a path.
    EXPECT_TRUE(off.askedInitial.empty());
    FakeHooks failing;
    // The parent folders do not exist, so the real writer cannot open the file.
    failing.chosenPath = (dir / "no" / "such" / "folder.tif").string();
    EXPECT_EQ(SaveRegionImage(Numbered(r), r, {0, 0, 3, 3}, true, "", failing),
              RegionSaveResult::WriteFailed);
    for (const FakeHooks* h : {&cancelled, &off, &failing}) {
        EXPECT_EQ(h->shown, 0);
        EXPECT_TRUE(h->storedPath.empty());
    }
    // The failing case is left out of the sum, because it does get as far as trying to write.
    EXPECT_EQ(cancelled.saves + off.saves, 0);
    EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace nivora
