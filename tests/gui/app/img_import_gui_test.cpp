/*
 * Drives the program's main window through a test harness that answers dialogs, drops files,
 * presses keys and moves the clock by hand. Each test starts in a fresh folder with reset signals,
 * opens the window past its splash page, acts as a user would, and then reads the outcome from the
 * window, the settings file, the work files or the harness's record. Answers to a dialog must be
 * queued before the action that brings it up. The main window and the others talk through the
 * shared Signals(), which they act on at a timer tick, so many checks come only after the clock
 * has been advanced.
 */
#include "app/windows/img_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app/temp_folder.h"
#include "core/import/tiff_fixture.h"
#include "harness/drive.h"
#include "harness/harness.h"
#include "pixelformat/pixel_format.h"
#include "imagefile/work_files_in_background.h"
#include "resources/about_ids.h"
#include "resources/confirm_err_ids.h"
#include "resources/display_ids.h"
#include "resources/img_import_ids.h"
#include "resources/main_option_ids.h"
#include "resources/please_wait_ids.h"
#include "resources/raw_frame_ids.h"
#include "resources/img_import_template.h"
#include "resources/region_style_ids.h"
#include "resources/viewer_option_ids.h"
#include "settings/app_settings.h"
#include "slots/slot_signals.h"

namespace nivora {

using namespace img_import_ids;
namespace {

namespace fs = std::filesystem;
using harness::Shown;

// Folder of the sample images, without a closing slash: users append "/" and the name.
const std::string kFixtures = NIVORA_IMPORT_FIXTURES;

// Picks the image viewers out of the open windows by their template. The pointers are a snapshot,
// so ask again after anything that opens or closes a viewer.
std::vector<ui::Dialog*> Viewers() {
    std::vector<ui::Dialog*> out;
    for (ui::Dialog* w : harness::Windows()) {
        if (w->TemplateId() == display_ids::kTemplate) out.push_back(w);
    }
    return out;
}

class ImgImportGui : public ::testing::Test {
  protected:
    // The environment must point below root before the main window is made, so that settings and
    // work files land there. Only "home" is created: the config folder is missing on purpose,
    // which makes a plain Open() a first start.
    void SetUp() override {
        root = testing_support::TestNamedFolder("gui_");
        fs::create_directories(root / "home");
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("HOME", (root / "home").c_str(), 1);
        work = (root / "config/Quelm/Nivora").string();
        settingsPath = work + "/Nivora.ini";
        // Signals outlive a single test within one process; without the reset, slots and requests
        // of an earlier test would still be set.
        ResetSignals();
    }
    void TearDown() override {
        // Work files still being written would fail once their folder is gone.
        WorkFilesInBackground::OfProgram().Wait();
        // Background writes report failure only when asked. Asking here fails a test whose own
        // checks never look at the work files.
        EXPECT_FALSE(WorkFilesInBackground::OfProgram().TakeFailure().has_value());
        fs::remove_all(root);
    }

    // The main window as the program starts it, past its splash page.
    CImgImport& Open(const std::string& commandLine = "") {
        // Queued first, because the splash page runs modal inside the calls below and would
        // otherwise find no answer.
        h.User().LetModalEndByItself();
        auto* w = new CImgImport;
        // Has to be set before the window is created: the image of the command line is opened
        // during start-up, and its test expects the viewer as soon as Open() returns.
        w->commandLinePath = commandLine;
        w->CreateModeless();
        w->Show();
        return *w;
    }
    // Reads the file on disk, not the program's settings in memory, so it proves that a value was
    // saved. Keys are given with their "=".
    std::string Setting(const std::string& key) {
        std::string value;
        ReadSettingValue(settingsPath, key, value);
        return value;
    }
    // Drops a file; the error box it may bring is answered and its two lines kept.
    std::pair<std::string, std::string> DropExpectingError(CImgImport& w, const std::string& path) {
        // Filled by the handler while the box is up inside DropFiles. If no box comes, both stay
        // empty and the caller's comparison fails.
        std::pair<std::string, std::string> lines;
        h.User().OnModal([&](ui::Dialog& d) {
            EXPECT_EQ(d.TemplateId(), confirm_err_ids::kTemplate);
            lines = {d.GetItemText(confirm_err_ids::kTop), d.GetItemText(confirm_err_ids::kBottom)};
            harness::Click(d, ui::kIdOk);
        });
        harness::DropFiles(w, {path});
        return lines;
    }

    // Made with the fixture, before SetUp, and gone after TearDown, so each test has its own
    // record and queue of answers.
    harness::Harness h;
    fs::path root;
    // The program's own folder holds both the settings file and the import_img_NN work files, NN
    // being the slot number.
    std::string work, settingsPath;
};

TEST_F(ImgImportGui, FirstStartAndTheDisplaySizeBox) {
    CImgImport& w = Open();
    // No settings file existed, so one was written with its defaults and the user told. This box
    // is the only one the whole test expects.
    ASSERT_EQ(h.Record().Count(Shown::Kind::MessageBox), 1);
    EXPECT_EQ(h.Record().Last(Shown::Kind::MessageBox)->Text(0), "Created a default initial file.");
    EXPECT_EQ(h.Record().Last(Shown::Kind::MessageBox)->title, "Nivora");
    EXPECT_EQ(Setting("IMG_SIZE="), "0.500");
    EXPECT_EQ(w.GetTitle(), "Nivora");
    EXPECT_EQ(w.ComboGetCount(kDisplaySize), 15);
    // The saved size is shown as edit text with no entry selected, although the list has a 50 %
    // entry. The texts are also padded differently: eight spaces before "50%" here, five before
    // the list's "100%".
    EXPECT_EQ(w.ComboGetCurSel(kDisplaySize), -1);
    EXPECT_EQ(w.GetItemText(kDisplaySize), "        50%");
    EXPECT_FALSE(w.IsItemEnabled(kPathBox));
    EXPECT_FALSE(w.IsItemEnabled(kReloadButton));
    EXPECT_TRUE(h.Clock().HasTimer(w, CImgImport::kTimerId));

    // Choosing an entry saves it at once, with no Enter and no tick: 100 % becomes "1.00".
    ASSERT_TRUE(harness::SelectComboItem(w, kDisplaySize, 10));
    EXPECT_EQ(w.ComboGetString(kDisplaySize, 10), "     100%");
    EXPECT_EQ(Setting("IMG_SIZE="), "1.00");

    // A typed size needs Enter to count. "75" is taken as a percentage and saved as "0.75"; the
    // box gets its padded "75%" only once the clock has moved, hence the step before reading the
    // text.
    ASSERT_TRUE(harness::TypeText(w, kDisplaySize, "75"));
    harness::PressKey(w, ui::key::kEnter);
    EXPECT_EQ(Setting("IMG_SIZE="), "0.75");
    h.Clock().Advance(100);
    EXPECT_EQ(w.GetItemText(kDisplaySize), "        75%");
    EXPECT_EQ(w.ComboGetCurSel(kDisplaySize), -1);

    harness::PressKey(w, ui::key::kEscape);  // swallowed: nothing opens, nothing closes
    EXPECT_FALSE(w.IsDestroyed());
    EXPECT_EQ(h.Record().Count(Shown::Kind::MessageBox), 1);
}

// The face colour of a colour button, away from its caption and its edge.
ui::Rgb Face(ui::Dialog& w, int id) {
    const ui::Image img = harness::GrabItem(w, id);
    // Samples half way down and an eighth of the way in. Pixels are three bytes each, row by row:
    // a 69 x 23 image gives (11 * 69 + 8) * 3 = 2301 as the index of the red byte.
    const std::size_t at =
        (static_cast<std::size_t>(img.height / 2) * img.width + img.width / 8) * 3;
    return {img.rgb[at], img.rgb[at + 1], img.rgb[at + 2]};
}

TEST_F(ImgImportGui, ButtonLooksFollowTheEditingState) {
    CImgImport& w = Open();
    // Colours the buttons take in each state. The reload button starts as unavailable because
    // nothing has been imported yet.
    const ui::Rgb ready{225, 225, 225}, unavailable{204, 204, 204}, editing{187, 247, 202};
    EXPECT_EQ(Face(w, kEditButton), ready);
    EXPECT_EQ(Face(w, kOpenButton), ready);
    EXPECT_EQ(Face(w, kReloadButton), unavailable);
    // Editing turns the controls round: the path box opens up while the open button and the size
    // box are locked. The second click, with the path left untouched, must restore all of it.
    ASSERT_TRUE(harness::Click(w, kEditButton));
    EXPECT_EQ(w.GetItemText(kEditButton), "ENTER");
    EXPECT_EQ(Face(w, kEditButton), editing);
    EXPECT_EQ(Face(w, kOpenButton), unavailable);
    EXPECT_FALSE(w.IsItemEnabled(kOpenButton));
    EXPECT_TRUE(w.IsItemEnabled(kPathBox));
    EXPECT_FALSE(w.IsItemEnabled(kDisplaySize));
    ASSERT_TRUE(harness::Click(w, kEditButton));
    EXPECT_EQ(w.GetItemText(kEditButton), "EDIT");
    EXPECT_EQ(Face(w, kEditButton), ready);
    EXPECT_EQ(Face(w, kOpenButton), ready);
    EXPECT_FALSE(w.IsItemEnabled(kPathBox));
}

TEST_F(ImgImportGui, EveryImportFailureShowsItsTwoLines) {
    CImgImport& w = Open();
    struct Row {
        std::string file, top, bottom;
    } rows[] = {
        {"missing.bmp", "File: missing.bmp", "Failed to Open Image File"},
        {"text.bmp", "File: text.bmp", "This is an unsupported or invalid image file."},
        {"mono10.tif", "This TIFF file is 10-bit.",
         "Only 8, 12, and 16-bit formats are supported."},
        {"webp8.tif", "File Format Error", "Compressed files are not supported."},
        {"lerc16.tif", "File: lerc16.tif", "This file is invalid or corrupt."},
    };
    // One main window takes all the rows in turn, so a refused file must also leave it ready for
    // the next drop and leave no viewer behind.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const auto lines = DropExpectingError(w, kFixtures + "/" + row.file);
        EXPECT_EQ(lines.first, row.top);
        EXPECT_EQ(lines.second, row.bottom);
        EXPECT_TRUE(Viewers().empty());
    }

    // The size is chosen before the drop because the import checks the image against it. The same
    // file is refused at 100 %, where the message names 70 % as its limit, and opens at 50 %.
    ASSERT_TRUE(harness::SelectComboItem(w, kDisplaySize, 10));  // 100 %
    const auto zoom = DropExpectingError(w, kFixtures + "/wide.bmp");
    EXPECT_EQ(zoom.first, "A \"100%\" zoom is too large to display.");
    EXPECT_EQ(zoom.second, "The maximum zoom level for this image is \"70%\".");
    EXPECT_TRUE(Viewers().empty());
    ASSERT_TRUE(harness::SelectComboItem(w, kDisplaySize, 5));  // 50 %
    harness::DropFiles(w, {kFixtures + "/wide.bmp"});
    EXPECT_EQ(Viewers().size(), 1u);
}

TEST_F(ImgImportGui, PleaseWaitWhileALargeImageIsImported) {
    CImgImport& w = Open();
    // At 5 % the 2048 pixel wide image needs only about 102 pixels on screen, so the zoom limit
    // cannot turn it away before the wait window is due.
    ASSERT_TRUE(harness::SelectComboItem(w, kDisplaySize, 0));  // 5 %
    const std::string big = (root / "big.tif").string();
    testing::WriteTiff8(big, 2048, 2048);
    harness::DropFiles(w, {big});
    // The wait window is already gone when DropFiles returns, so its appearance is counted from
    // the record; each match adds 1.
    int shown = 0;
    for (const Shown& s : h.Record().OfKind(Shown::Kind::Modeless))
        shown += s.templateId == please_wait_ids::kTemplate;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(harness::FindWindow(please_wait_ids::kTemplate), nullptr);
    EXPECT_EQ(Viewers().size(), 1u);
}

TEST_F(ImgImportGui, SlotsWorkFilesAndTitle) {
    CImgImport& w = Open();
    const std::string bmp = kFixtures + "/mono8.bmp";
    // Fills slots 0 to 7 in order. The third drop is the 16-bit image, so slot 2 is the one to
    // have a .bin file beside its .bmp.
    for (int i = 0; i < 8; ++i) harness::DropFiles(w, {i == 2 ? kFixtures + "/mono16.tif" : bmp});
    // The count in the title is brought up to date on a timer tick, not by the drop itself.
    h.Clock().Advance(300);
    ASSERT_EQ(Viewers().size(), 8u);
    EXPECT_EQ(w.GetTitle(), "Nivora  (N=8 )");
    WorkFilesInBackground::OfProgram().Wait();  // the last viewer's files come after it
    EXPECT_TRUE(fs::is_regular_file(work + "/import_img_02.bmp"));
    EXPECT_TRUE(fs::is_regular_file(work + "/import_img_02.bin"));
    EXPECT_TRUE(fs::is_regular_file(work + "/import_img_07.bmp"));

    // All eight slots are taken, so the ninth image must be refused before it gets a viewer.
    const auto lines = DropExpectingError(w, bmp);
    EXPECT_EQ(lines.first, "Too many images!");
    EXPECT_EQ(lines.second, "Close at least 1 image.");

    // Asks the viewer of slot 2 to close through its signal. The closing, the removal of both work
    // files and the new title follow on the ticks after it.
    Signals().slots[2].viewerCloseRequest = 1;
    h.Clock().Advance(300);
    EXPECT_EQ(Viewers().size(), 7u);
    EXPECT_FALSE(fs::exists(work + "/import_img_02.bmp"));
    EXPECT_FALSE(fs::exists(work + "/import_img_02.bin"));
    EXPECT_EQ(w.GetTitle(), "Nivora  (N=7 )");

    harness::DropFiles(w, {bmp});               // the lowest free slot is 2 again
    WorkFilesInBackground::OfProgram().Wait();  // written once the viewer is there
    EXPECT_TRUE(fs::is_regular_file(work + "/import_img_02.bmp"));
    // An 8-bit image now holds the slot, so a .bin here would be a leftover of the 16-bit image
    // that had it before.
    EXPECT_FALSE(fs::exists(work + "/import_img_02.bin"));

    // Close all, after confirmation: every viewer goes and the title says so.
    h.User().OnModal([](ui::Dialog& d) {
        EXPECT_EQ(d.GetTitle(), "Nivora : Confirmation");
        harness::Click(d, ui::kIdOk);
    });
    ASSERT_TRUE(harness::ChooseMenuItem(w, kCmdCloseAll));
    h.Clock().Advance(300);
    EXPECT_TRUE(Viewers().empty());
    EXPECT_EQ(w.GetTitle(), "Nivora");
    // With no viewer left the menu item cannot be chosen, which the harness reports as false.
    EXPECT_FALSE(harness::ChooseMenuItem(w, kCmdCloseAll));  // greyed again
}

TEST_F(ImgImportGui, CtrlOOpensTheFileDialogLikeTheMenu) {
    CImgImport& w = Open();
    // Counted from here, so that only dialogs brought up by the key presses below matter.
    const int before = h.Record().Count(Shown::Kind::OpenFile);
    h.User().AnswerOpenFile(kFixtures + "/mono8.bmp");
    // The last argument is Ctrl. The answer queued above serves this one press; the plain letter
    // further down has none because no dialog may come.
    harness::PressKey(w, 'O', false, true);
    EXPECT_EQ(h.Record().Count(Shown::Kind::OpenFile), before + 1);
    h.Clock().Advance(300);
    EXPECT_EQ(Viewers().size(), 1u);
    harness::PressKey(w, 'O');  // without Ctrl it is only a letter
    EXPECT_EQ(h.Record().Count(Shown::Kind::OpenFile), before + 1);
}

// "Import Raw..." after the File menu's described items: the dialog keeps the user at a
// frame that does not fit the file, says why and where, and takes Enter once it fits; the
// choice is there again the next time.
TEST_F(ImgImportGui, ImportRawDialogTakesOnlyAFrameThatFitsAndKeepsIt) {
    namespace r = raw_frame_ids;
    const std::vector<ui::MenuItem>& file = ImgImportMenu().items.at(0).submenu;
    // Must stop the test when it fails: the search below starts at begin() + 6, which needs at
    // least six items to be valid.
    ASSERT_GE(file.size(), 7u);
    EXPECT_EQ(file[5].text, "Exit (&E)");
    const auto item = std::find_if(file.begin() + 6, file.end(),
                                   [](const ui::MenuItem& m) { return m.id == kCmdImportRaw; });
    ASSERT_NE(item, file.end());
    EXPECT_EQ(item->text, "Import Raw...");

    CImgImport& w = Open();
    const std::string raw = (root / "frame.raw").string();
    // A Mono12p pixel takes 12 bits: 4 x 2 pixels are 96 bits or 12 bytes, and two such frames
    // make the 24 bytes. The unnamed stream closes at the end of the statement, so the file is
    // complete before the program reads it.
    std::ofstream(raw, std::ios::binary) << std::string(24, '\x21');  // two 4 x 2 Mono12p
    h.User().AnswerOpenFile(raw);
    h.User().OnModal([&](ui::Dialog& d) {
        EXPECT_EQ(d.TemplateId(), r::kTemplate);
        EXPECT_EQ(d.GetTitle(), "Import Raw");
        EXPECT_EQ(d.GetItemText(r::kFileName), "frame.raw");
        EXPECT_EQ(d.GetItemText(r::kFileSize), "24 bytes");
        EXPECT_EQ(d.GetItemText(r::kCheck), "");  // nothing typed yet, nothing wrong
        EXPECT_EQ(d.GetItemText(r::kFormat), "Mono8");
        EXPECT_EQ(d.ComboGetCount(r::kFormat),
                  static_cast<int>(pixelformat::AllFormats().size()));
        // 8 x 4 pixels at one byte each need 32 bytes, more than the 24 there are. OK must keep
        // the dialog open and put the focus on the width.
        harness::TypeText(d, r::kWidth, "8");
        harness::TypeText(d, r::kHeight, "4");
        harness::Click(d, r::kOk);
        EXPECT_TRUE(d.IsVisible());
        EXPECT_EQ(d.GetItemText(r::kCheck), "Shorter than one frame (32 bytes).");
        EXPECT_EQ(d.GetFocusItem(), r::kWidth);
        // Looked up by name, so the test does not depend on the order of the formats. Changing the
        // format checks again at once: 32 pixels * 12 bits are 48 bytes.
        int mono12p = -1;
        for (int i = 0; i < d.ComboGetCount(r::kFormat); ++i)
            if (d.ComboGetString(r::kFormat, i) == "Mono12p") mono12p = i;
        ASSERT_TRUE(harness::SelectComboItem(d, r::kFormat, mono12p));
        EXPECT_EQ(d.GetItemText(r::kCheck), "Shorter than one frame (48 bytes).");
        // 15 pixels * 12 bits are 180 bits, rounded up to 23 bytes for the frame as a whole.
        // Rounding each row up instead would give 3 * 8 = 24 bytes and wrongly fit the file.
        harness::TypeText(d, r::kWidth, "5");
        harness::TypeText(d, r::kHeight, "3");
        harness::Focus(d, r::kHeader);  // leaving a field checks it
        EXPECT_EQ(d.GetItemText(r::kCheck), "Not a whole number of frames of 23 bytes.");
        harness::TypeText(d, r::kWidth, "4");
        harness::TypeText(d, r::kHeight, "2");
        harness::PressKey(d, ui::key::kEnter);
    });
    ASSERT_TRUE(harness::ChooseMenuItem(w, kCmdImportRaw));
    h.Clock().Advance(300);
    ASSERT_EQ(Viewers().size(), 1u);
    EXPECT_NE(Viewers()[0]->GetTitle().find("frame.raw"), std::string::npos);
    // Only size and format are in the saved text; the header of 0 comes back as "0" when the
    // dialog opens again below.
    EXPECT_EQ(Setting("RAW_FRAME="), "4x2:Mono12p");
    EXPECT_TRUE(w.IsItemEnabled(kReloadButton));

    h.User().AnswerOpenFile(raw);
    // The remembered frame is checked against the file as the dialog opens, without any typing: 24
    // / 12 = 2 frames. Escape then imports nothing, so the viewer count stays at 1.
    h.User().OnModal([&](ui::Dialog& d) {
        EXPECT_EQ(d.GetItemText(r::kWidth), "4");
        EXPECT_EQ(d.GetItemText(r::kHeight), "2");
        EXPECT_EQ(d.GetItemText(r::kHeader), "0");
        EXPECT_EQ(d.GetItemText(r::kFormat), "Mono12p");
        EXPECT_EQ(d.GetItemText(r::kCheck),
                  "12 bytes a frame: the file holds 2 frames, a page each.");
        harness::PressKey(d, ui::key::kEscape);
    });
    ASSERT_TRUE(harness::ChooseMenuItem(w, kCmdImportRaw));
    h.Clock().Advance(300);
    EXPECT_EQ(Viewers().size(), 1u);
    // The checks inside a handler run only if its dialog appears. This makes sure that both did.
    EXPECT_TRUE(h.User().AllAnswersUsed());
}

TEST_F(ImgImportGui, OptionDialogsOpenOnceEach) {
    CImgImport& w = Open();
    const std::pair<int, int> commands[] = {{kCmdViewerOption, viewer_option_ids::kTemplate},
                                            {kCmdRegionStyle, region_style_ids::kTemplate},
                                            {kCmdMainOption, main_option_ids::kTemplate}};
    for (const auto& [command, templateId] : commands) {
        SCOPED_TRACE(templateId);
        ASSERT_TRUE(harness::ChooseMenuItem(w, command));
        // Choosing the command again while its window is open must not make a second one, which
        // the count by template shows.
        ASSERT_TRUE(harness::ChooseMenuItem(w, command));
        int count = 0;
        for (ui::Dialog* d : harness::Windows()) count += d->TemplateId() == templateId;
        EXPECT_EQ(count, 1);
        ui::Dialog* d = harness::FindWindow(templateId);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->IsVisible());
        // The main options open 10 pixels below the main window, the other two 10 pixels to its
        // right.
        const ui::Rect main = w.GetWindowRect();
        const ui::Rect own = d->GetWindowRect();
        if (templateId == main_option_ids::kTemplate) {
            EXPECT_EQ(own.top, main.bottom + 10);
        } else {
            EXPECT_EQ(own.left, main.right + 10);
        }
        // The clock step lets the closing take effect before the command is chosen again.
        harness::CloseBox(*d);
        h.Clock().Advance(100);
        ASSERT_TRUE(harness::ChooseMenuItem(w, command));  // closed, so it opens again
        EXPECT_NE(harness::FindWindow(templateId), nullptr);
    }
}

TEST_F(ImgImportGui, AboutBoxIsModal) {
    CImgImport& w = Open();
    // Stays 0 if no modal box comes up, which then differs from the template expected below.
    int shown = 0;
    h.User().OnModal([&](ui::Dialog& d) {
        shown = d.TemplateId();
        harness::Click(d, ui::kIdOk);
    });
    ASSERT_TRUE(harness::ChooseMenuItem(w, kCmdAbout));
    EXPECT_EQ(shown, about_ids::kTemplate);
}

TEST_F(ImgImportGui, MinimizeHidesEveryWindowAndRestoreShowsThem) {
    CImgImport& w = Open();
    harness::DropFiles(w, {kFixtures + "/mono8.bmp"});
    harness::DropFiles(w, {kFixtures + "/rgb24.bmp"});
    for (int command : {kCmdViewerOption, kCmdRegionStyle, kCmdMainOption}) {
        ASSERT_TRUE(harness::ChooseMenuItem(w, command));
    }
    h.Clock().Advance(300);
    // Two viewers and three option windows. The pointers are kept across minimizing and restoring,
    // as these windows are hidden and shown again, not closed and remade.
    std::vector<ui::Dialog*> others;
    for (ui::Dialog* d : harness::Windows()) {
        if (d != &w) others.push_back(d);
    }
    ASSERT_EQ(Viewers().size(), 2u);
    ASSERT_EQ(others.size(), 5u);
    for (ui::Dialog* d : others) ASSERT_TRUE(d->IsVisible()) << d->TemplateId();

    // Minimizing only raises the requests; each window hides itself at its next tick. That is why
    // the flags are read first and the visibility after the clock step.
    w.Minimize();
    for (std::uint8_t r : Signals().hideRequests) EXPECT_EQ(r, 1);
    h.Clock().Advance(100);
    for (ui::Dialog* d : others) EXPECT_FALSE(d->IsVisible()) << d->TemplateId();

    w.Restore();
    for (std::uint8_t r : Signals().hideRequests) EXPECT_EQ(r, 0);
    // Restoring also asks for a new layout in each entry. Read before the clock moves, while the
    // requests are still as Restore() left them.
    for (std::uint8_t r : Signals().relayoutRequest) EXPECT_EQ(r, 1);
    h.Clock().Advance(300);
    for (ui::Dialog* d : others) EXPECT_TRUE(d->IsVisible()) << d->TemplateId();
}

TEST_F(ImgImportGui, CopyPathMenuOverThePathBoxOnly) {
    CImgImport& w = Open();
    const std::string bmp = kFixtures + "/mono8.bmp";
    harness::DropFiles(w, {bmp});
    const ui::Rect box = w.GetItemRect(kPathBox);
    // The box is given in client coordinates but the context menu wants a screen position.
    const ui::Point inside = w.ClientToScreen({box.left + 5, box.top + 5});

    h.User().clipboard = "kept";
    h.User().AnswerPopupMenu(0);  // dismissed: the clipboard is the user's
    harness::ContextMenu(w, inside);
    EXPECT_EQ(h.User().clipboard, "kept");

    h.User().AnswerPopupMenu(kCmdCopyFullPath);
    harness::ContextMenu(w, inside);
    EXPECT_EQ(h.User().clipboard, bmp);
    EXPECT_EQ(h.Record().Last(Shown::Kind::PopupMenu)->popup.TextOf(kCmdCopyFullPath),
              "Copy Full Path to Clipboard");

    // 30 pixels below the box lies outside it, so the record must still show the two menus from
    // above.
    harness::ContextMenu(w, w.ClientToScreen({box.left + 5, box.bottom + 30}));  // no menu
    EXPECT_EQ(h.Record().Count(Shown::Kind::PopupMenu), 2);
}

TEST_F(ImgImportGui, CommandLineImageAndExitPosition) {
    fs::create_directories(work);
    // Written beforehand so that this is not a first start: no notice box may appear. The folder
    // has to exist before the file can be written.
    WriteDefaultSettings(settingsPath, {"", ""});
    WriteSettingValue(settingsPath, "MAIN_POS=", "TL");
    CImgImport& w = Open(kFixtures + "/mono8.bmp");
    EXPECT_EQ(h.Record().Count(Shown::Kind::MessageBox), 0);
    EXPECT_EQ(Viewers().size(), 1u);
    // An image from the command line gets a viewer but, as checked here, neither fills the path
    // box nor enables the reload button.
    EXPECT_EQ(w.GetItemText(kPathBox), "");
    EXPECT_EQ(w.GetItemText(kDisplaySize), "        50%");
    EXPECT_FALSE(w.IsItemEnabled(kReloadButton));

    w.SetWindowPos({321, 123});
    // Taken after the move and before the exit command, since the saved position must equal the
    // frame's last one.
    const ui::Rect frame = w.GetWindowRect();
    ASSERT_TRUE(harness::ChooseMenuItem(w, kCmdExit));
    EXPECT_EQ(Setting("MAIN_POS_X="), std::to_string(frame.left));
    EXPECT_EQ(Setting("MAIN_POS_Y="), std::to_string(frame.top));
    EXPECT_EQ(Setting("MAIN_POS="), "TL");
    EXPECT_FALSE(fs::exists(work + "/import_img_00.bmp"));
    EXPECT_EQ(Signals().slots[0].viewerCloseRequest, 1);
}

// The frame's close button ends the program the same way as "Exit (&E)".
TEST_F(ImgImportGui, CloseBoxRunsTheExitSequence) {
    CImgImport& w = Open();
    harness::DropFiles(w, {kFixtures + "/mono8.bmp"});
    // The work file must surely exist before closing; otherwise finding none afterwards would
    // prove nothing.
    WorkFilesInBackground::OfProgram().Wait();
    ASSERT_TRUE(fs::exists(work + "/import_img_00.bmp"));
    w.SetWindowPos({222, 111});
    const ui::Rect frame = w.GetWindowRect();
    harness::CloseBox(w);
    EXPECT_EQ(Setting("MAIN_POS_X="), std::to_string(frame.left));
    EXPECT_EQ(Setting("MAIN_POS_Y="), std::to_string(frame.top));
    EXPECT_FALSE(fs::exists(work + "/import_img_00.bmp"));
    // Exit raises the close requests of the slot. They are read with no clock step between, so the
    // exit sequence itself must have set them.
    EXPECT_EQ(Signals().slots[0].viewerCloseRequest, 1);
    EXPECT_EQ(Signals().slots[0].imageInfoCloseRequest, 1);
}

}  // namespace
}  // namespace nivora
