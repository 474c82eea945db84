// A viewer of a multi-page TIFF (a 3-D stack written by tifffile): the keys, the caption, the
// "Go to Page..." item and the tool windows follow the page shown, read from the file.

#include <fstream>
#include <vector>

#include "imagefile/image_preparation.h"
#include "imagefile/pixel_loading.h"
#include "resources/image_info_ids.h"
#include "resources/page_entry_ids.h"
#include "viewer_fixture.h"

namespace nivora::viewer_test {

using namespace display_ids;
namespace {

// Writes a stack to disk with Python, prepares it as the import does, and opens the resulting
// record in a viewer through the fixture. Each sample encodes its page and its position, so a
// wrong page or a shifted row shows up as a wrong number. The tests then drive the viewer by keys
// and menu answers, and compare its samples, picture and caption with values worked out
// independently. Page indices count from 0 in the code and from 1 in the texts on screen.
class PageSteppingTest : public ViewerTest {
  protected:
    // Three 16-bit pages of 7 x 5, page p holding 1000 * (p + 1) + i at pixel i, then a
    // 4 x 4 page (another size) that the stack leaves out.
    ImageRecord StackRecord() {
        const std::string path = (dir / "stack.tif").string();
        // Broadcasting adds 1000, 2000 and 3000 to the same 0 to 34 ramp, so the pages run 1000 to
        // 1034, 2000 to 2034 and 3000 to 3034. Each page is written by its own call with
        // contiguous=False, which keeps it apart from the one before.
        const std::string cmd =
            "/usr/bin/python3 -c \"import numpy as np, tifffile;"
            "a = (np.arange(35).reshape(1, 5, 7) + 1000 * np.arange(1, 4).reshape(3, 1, 1));"
            "w = tifffile.TiffWriter('" + path + "');"
            "[w.write(p.astype(np.uint16), photometric='minisblack', contiguous=False) for p in a];"
            "w.write(np.zeros((4, 4), np.uint16), photometric='minisblack', contiguous=False);"
            "w.close()\"";
        // EXPECT rather than ASSERT, because a fatal assertion returns void and this function
        // returns a record; after a failed script the import below still runs and reports too.
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        PreparationInput input;
        input.path = path;
        input.displayBitmapPath = (dir / "import_img_00.bmp").string();
        input.sampleFilePath = (dir / "import_img_00.bin").string();
        input.tiffCopyPath = (dir / "import_img_00.tiff").string();
        ImageRecord r;
        EXPECT_TRUE(PrepareImageFiles(input, r).ok());
        return r;
    }
    static std::uint16_t Sample(std::size_t page, std::size_t i) {
        return static_cast<std::uint16_t>(1000 * (page + 1) + i);
    }
};

TEST_F(PageSteppingTest, KeysStepThroughTheStackAndTheCaptionFollows) {
    CDisplay* v = Open(StackRecord());
    EXPECT_EQ(v->pageCount, 3u);
    EXPECT_EQ(v->pagesLeftOut, 1u);
    EXPECT_EQ(v->GetTitle(), "[1 ]  (50%) File Name : stack.tif   (16bit) [page 1/3]");
    struct Step {
        int key;
        std::size_t page;
    };
    // The third Page Down and the Page Up after Home press against the ends: the page must stay at
    // 2 and at 0, without wrapping round.
    const Step steps[] = {{ui::key::kPageDown, 1}, {ui::key::kPageDown, 2},
                          {ui::key::kPageDown, 2}, {ui::key::kHome, 0},
                          {ui::key::kPageUp, 0},   {ui::key::kEnd, 2},
                          {ui::key::kPageUp, 1}};
    for (const Step& s : steps) {
        // The clock is not advanced after the key, so samples, picture and caption must all have
        // changed by the time the key press returns.
        harness::PressKey(*v, s.key);
        ASSERT_EQ(v->PageShown(), s.page) << s.key;
        ASSERT_EQ(v->pixels.size(), 35u);
        for (std::size_t i = 0; i < 35; ++i) ASSERT_EQ(v->pixels[i], Sample(s.page, i)) << i;
        // The picture is the display bitmap's: the top 8 of 16 bits.
        const DisplayImage& img = v->canvas.State().image;
        ASSERT_TRUE(img.HasBitmap());
        // A bottom-up bitmap stores image row 0 last, at index 4 of 5 rows.
        const std::size_t stored = img.bottomUp ? 4 : 0;  // image row 0
        // The first pixels 1000, 2000 and 3000 give 3, 7 and 11, so the byte tells the pages
        // apart.
        EXPECT_EQ(img.bytes[stored * img.stride], Sample(s.page, 0) >> 8);
        EXPECT_EQ(v->GetTitle(), "[1 ]  (50%) File Name : stack.tif   (16bit) [page " +
                                     std::to_string(s.page + 1) + "/3]");
    }
    EXPECT_EQ(h.Record().Count(harness::Shown::Kind::Modal), 0);
}

TEST_F(PageSteppingTest, GoToPageIsTheLastItemAndStatisticsFollowThePage) {
    CDisplay* v = Open(StackRecord());
    // The answer has to be in place before the context menu opens, since the menu takes it while
    // it is being shown.
    h.User().AnswerPopupMenu(kCmdStatistics);
    harness::ContextMenu(*v, ClientOrigin(*v));
    h.Clock().Advance(200);
    EXPECT_EQ(v->record.statMax[0], Sample(0, 34));

    harness::PopupMenuView seen;
    h.User().AnswerPopupMenu([&](const harness::PopupMenuView& m) {
        seen = m;
        return kCmdGoToPage;
    });
    // Set before the menu is opened, because the dialog runs inside the command: the page is
    // already 2 when the call at the context menu returns.
    h.User().OnModal([](ui::Dialog& d) {
        EXPECT_EQ(d.TemplateId(), page_entry_ids::kTemplate);
        EXPECT_EQ(d.GetTitle(), "Go to Page");
        EXPECT_EQ(d.GetItemText(page_entry_ids::kEdit), "1");
        EXPECT_EQ(d.GetItemText(page_entry_ids::kCount), "of 3");
        harness::TypeText(d, page_entry_ids::kEdit, "4");  // no such page: stays open
        harness::PressKey(d, ui::key::kEnter);
        // The refused entry is replaced by the number of the page still shown.
        EXPECT_EQ(d.GetItemText(page_entry_ids::kEdit), "1");
        harness::TypeText(d, page_entry_ids::kEdit, "3");
        harness::PressKey(d, ui::key::kEnter);
    });
    harness::ContextMenu(*v, ClientOrigin(*v));
    ASSERT_FALSE(seen.items.empty());
    EXPECT_EQ(seen.items.back().id, kCmdGoToPage);
    EXPECT_EQ(seen.items.back().text, "Go to Page...");
    EXPECT_EQ(v->PageShown(), 2u);
    // The statistics window opened earlier is still there; the ticks let it measure the new page,
    // 3000 to 3034.
    h.Clock().Advance(200);
    EXPECT_EQ(v->record.statMin[0], Sample(2, 0));
    EXPECT_EQ(v->record.statMax[0], Sample(2, 34));

    // The image info names the page and the page of another size that was left out.
    h.User().AnswerPopupMenu(kCmdImageInfo);
    harness::ContextMenu(*v, ClientOrigin(*v));
    h.Clock().Advance(200);
    ui::Dialog* info = harness::FindWindow(image_info_ids::kTemplate);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetItemText(image_info_ids::kPages), "Page 3 of 3, 1 left out");
    // The key goes to the viewer, and the open info window has to pick up the change on a later
    // tick.
    harness::PressKey(*v, ui::key::kHome);
    h.Clock().Advance(200);
    EXPECT_EQ(info->GetItemText(image_info_ids::kPages), "Page 1 of 3, 1 left out");
}

// A raw file of three whole Mono12p frames (packed by numpy from the published layout) is a
// stack the same way: each page is read from the file as the import read the first.
TEST_F(PageSteppingTest, ARawFileOfSeveralFramesStepsLikeAStack) {
    const std::string path = (dir / "frames.raw").string();
    const std::string values = (dir / "values.u16").string();
    // Each sample is split into 12 bits, lowest first, and the bit stream is packed into bytes
    // from the low end, so two samples share three bytes. A 6 x 4 frame takes 24 * 12 / 8 = 36
    // bytes, and three follow the 8 leading bytes. The fixed seed repeats the same samples in
    // every run, and the unpacked values go to a second file as the expected result.
    const std::string cmd =
        "/usr/bin/python3 -c \"import numpy as np;"
        "v = np.random.default_rng(3).integers(0, 4096, 3 * 6 * 4).astype(np.uint32);"
        "s = ((v[:, None] >> np.arange(12)) & 1).astype(np.uint8).ravel();"
        "open('" + path + "', 'wb').write(bytes(8) + np.packbits(s, bitorder='little').tobytes());"
        "v.astype('<u2').tofile('" + values + "')\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(values, std::ios::binary);
    std::vector<std::uint16_t> numpy(3 * 24);
    in.read(reinterpret_cast<char*>(numpy.data()), 2 * numpy.size());

    PreparationInput input;
    input.path = path;
    input.displayBitmapPath = (dir / "import_img_00.bmp").string();
    input.sampleFilePath = (dir / "import_img_00.bin").string();
    // The last field matches the 8 bytes written ahead of the first frame.
    input.raw = ParseRawSpec("6x4:Mono12p:8");
    ImageRecord r;
    ASSERT_TRUE(PrepareImageFiles(input, r).ok());
    CDisplay* v = Open(r);
    EXPECT_EQ(v->pageCount, 3u);
    EXPECT_EQ(v->GetTitle(),
              "[1 ]  (50%) File Name : frames.raw   (Lower 12bit / 16bit) [page 1/3]");
    // The order matters: Page Down is relative, so two presses from page 0 reach 1 and 2, and Home
    // then returns to 0.
    for (std::size_t page : {1u, 2u, 0u}) {
        harness::PressKey(*v, page == 0 ? ui::key::kHome : ui::key::kPageDown);
        ASSERT_EQ(v->PageShown(), page);
        EXPECT_EQ(v->pixels, std::vector<std::uint16_t>(numpy.begin() + 24 * page,
                                                        numpy.begin() + 24 * (page + 1)));
        // Low-bit data shows the top 8 of its 12 bits.
        const DisplayImage& img = v->canvas.State().image;
        // With 4 rows, image row 0 of a bottom-up bitmap is at index 3.
        const std::size_t row0 = img.bottomUp ? 3 : 0;
        EXPECT_EQ(img.bytes[row0 * img.stride], numpy[24 * page] >> 4);
    }
    EXPECT_EQ(h.Record().Count(harness::Shown::Kind::Modal), 0);
}

TEST_F(PageSteppingTest, ASinglePageFileKeepsItsCaptionMenuAndKeys) {
    ImageRecord r = BmpRecord(40, 30);
    CDisplay* v = Open(r);
    // Taken before the key press, so the comparison shows that Page Down leaves the caption alone.
    const std::string title = v->GetTitle();
    harness::PressKey(*v, ui::key::kPageDown);
    EXPECT_EQ(v->GetTitle(), title);
    EXPECT_EQ(v->pageCount, 1u);
    harness::PopupMenuView seen;
    h.User().AnswerPopupMenu([&](const harness::PopupMenuView& m) {
        seen = m;
        return 0;
    });
    harness::ContextMenu(*v, ClientOrigin(*v));
    ASSERT_FALSE(seen.items.empty());
    // Looks through the whole menu, not just its last item, so the page item cannot turn up
    // elsewhere.
    for (const auto& item : seen.items) EXPECT_NE(item.id, kCmdGoToPage);
}

}  // namespace
}  // namespace nivora::viewer_test
