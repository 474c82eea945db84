/*
 * Drives two commands of the viewer's context menu, saving the region as an image and setting the
 * display size by a typed value, through scripted user answers. Each test opens a viewer on a
 * generated BMP, queues the answers to the dialogs, and only then opens the menu, because the
 * command runs its dialogs before the menu call returns. The checks that follow read the harness
 * record, the settings, the files on disk and the viewer's own state.
 */
#include <fstream>
#include <iterator>

#include "viewer/menu_state.h"
#include "viewer/windows/value_entry.h"
#include "viewer/zoom.h"
#include "viewer_fixture.h"

namespace nivora::viewer_test {

using namespace display_ids;
namespace {

using harness::Shown;

// Searches everything the harness has recorded, so it also finds the text of boxes that have
// already closed. The match is on an item's whole text, not on part of it.
bool AnyShownText(const harness::DialogRecord& record, const std::string& text) {
    for (const Shown& s : record.All())
        for (const auto& [id, t] : s.texts)
            if (t == text) return true;
    return false;
}

TEST_F(ViewerTest, SaveRegionImageWritesTheSourceFormatAndRemembersTheFolder) {
    CDisplay* v = Open(BmpRecord(40, 30, "1.00"));
    // Both corners belong to the region, and they reappear in the proposed file name as
    // left.top_right.bottom, here 0.0_9.9.
    v->regionRect = {0, 0, 9, 9};
    v->regionOn = 1;
    const std::string target = (dir / "cut.tif").string();  // the name does not pick the format
    const std::string pathSave = settings.PATH_SAVE;
    h.User().AnswerSaveFile(target);
    h.User().LetModalEndByItself();  // the self-closing notice
    h.User().AnswerPopupMenu(kCmdSaveRegionImage);
    harness::ContextMenu(*v, ClientOrigin(*v));

    const Shown* ask = h.Record().Last(Shown::Kind::SaveFile);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->fileRequest.initialPath, pathSave + "sample_0.0_9.9.bmp");
    EXPECT_EQ(ask->fileRequest.defaultExtension, "bmp");
    std::ifstream in(target, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // A BMP's two headers take 54 bytes, so a longer file also holds pixel data.
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_TRUE(AnyShownText(h.Record(), "Image file has been saved."));
    EXPECT_EQ(settings.PATH_SAVE, dir.string() + "/");
    // Reads the settings file back, since the check above only proves the copy in memory.
    std::string stored;
    ASSERT_TRUE(ReadSettingValue(settingsPath, "PATH_SAVE=", stored));
    EXPECT_EQ(stored, dir.string() + "/");
}

TEST_F(ViewerTest, SaveRegionCancelledWritesNothing) {
    CDisplay* v = Open(BmpRecord(40, 30, "1.00"));
    v->regionOn = 1;
    const std::string before = settings.PATH_SAVE;
    h.User().AnswerSaveFile(std::nullopt);
    h.User().AnswerPopupMenu(kCmdSaveRegionImage);
    harness::ContextMenu(*v, ClientOrigin(*v));
    EXPECT_EQ(settings.PATH_SAVE, before);
    EXPECT_FALSE(AnyShownText(h.Record(), "Image file has been saved."));
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 3);  // the source, the display bitmap and the settings file
}

TEST_F(ViewerTest, ValueEntryTakesATypedSize) {
    CDisplay* v = Open(BmpRecord(200, 120));
    // The entry opens relative to the cursor: 500 - 40 = 460 and 400 - 45 = 355.
    h.User().SetCursorPos({500, 400});
    h.User().OnModal([](ui::Dialog& d) {
        EXPECT_EQ(d.TemplateId(), value_entry_ids::kTemplate);
        EXPECT_EQ(d.GetTitle(), "Display Size Value");
        EXPECT_EQ(d.GetItemText(value_entry_ids::kEdit), "50%");
        EXPECT_EQ(d.GetWindowRect().left, 460);
        EXPECT_EQ(d.GetWindowRect().top, 355);
        harness::TypeText(d, value_entry_ids::kEdit, "25");
        harness::PressKey(d, ui::key::kEnter);
    });
    h.User().AnswerPopupMenu(kCmdSizeByValue);
    harness::ContextMenu(*v, ClientOrigin(*v));
    EXPECT_EQ(v->record.displayRatio, "0.25");
    h.Clock().Advance(100);
    // At 25 % the picture is 50 x 30, and the height is raised to the minimum side.
    EXPECT_EQ(v->GetClientRect(), (ui::Rect{0, 0, 50, kMinimumClientSide}));  // 30 px of picture
}

TEST_F(ViewerTest, ValueEntryRefusesThenRestores) {
    CDisplay* v = Open(BmpRecord(4000, 4));
    h.User().OnModal([&](ui::Dialog& d) {
        for (const char* typed : {"50%%", "600"}) {  // invalid text; too large for 4000 pixels
            // Must be queued before Enter, which brings up the message box inside this still open
            // dialog.
            h.User().OnModal([](ui::Dialog& box) { harness::Click(box, ui::kIdOk); });
            harness::TypeText(d, value_entry_ids::kEdit, typed);
            harness::PressKey(d, ui::key::kEnter);
            EXPECT_FALSE(d.IsDestroyed());
            EXPECT_EQ(d.GetItemText(value_entry_ids::kEdit), "50%") << typed;
        }
        // Escape drops the typed text but leaves the dialog open, so OK then sees 50% again.
        harness::TypeText(d, value_entry_ids::kEdit, "70");
        harness::PressKey(d, ui::key::kEscape);
        EXPECT_EQ(d.GetItemText(value_entry_ids::kEdit), "50%");
        harness::Click(d, value_entry_ids::kOk);  // unchanged text: closes
    });
    h.User().AnswerPopupMenu(kCmdSizeByValue);
    harness::ContextMenu(*v, ClientOrigin(*v));
    EXPECT_EQ(v->record.displayRatio, "0.5");
    EXPECT_TRUE(AnyShownText(h.Record(), "The input string is invalid."));
    EXPECT_TRUE(AnyShownText(h.Record(), "A \"600%\" zoom is too large to display."));
    // Accepting the unchanged size still leaves a relayout request, read here before the clock
    // moves on.
    EXPECT_EQ(Signals().relayoutRequest[0], 1);
}

}  // namespace
}  // namespace nivora::viewer_test
