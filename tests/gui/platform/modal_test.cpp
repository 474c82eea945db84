// Modal runs, message boxes, file dialogs and popup menus as the scripted user answers them.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "gui/platform/test_windows.h"
#include "harness/drive.h"
#include "harness/harness.h"
#include "platform/services/services.h"

namespace nivora {
namespace {

using harness::Harness;
using harness::Shown;
using test::ProbeWindow;
using test::SampleTemplate;

// RunModal returns only once the scripted handler has ended the dialog, and the handler runs after
// the init hook. The title and text it reads are therefore the ones onInit set, not the template's
// "Sample" and "a label".
TEST(ModalRun, HandlerReadsTextsAndPressesAButton) {
    Harness h;
    ProbeWindow dialog(SampleTemplate());
    dialog.onInit = [](ProbeWindow& self) {
        self.SetTitle("Nivora : Confirmation");
        self.SetItemText(20, "Are you sure?");
    };
    // Id 1 gives result 1 and every other id gives 0, so the result 1 checked below can only come
    // from the OK button.
    dialog.onCommand = [](ProbeWindow& self, int id) { self.EndDialog(id == 1 ? 1 : 0); };
    h.User().OnModal([](ui::Dialog& d) {
        EXPECT_EQ(d.GetTitle(), "Nivora : Confirmation");
        EXPECT_EQ(d.GetItemText(20), "Are you sure?");
        EXPECT_FALSE(harness::Click(d, 80)) << "a disabled button cannot be pressed";
        EXPECT_TRUE(harness::Click(d, 1));
    });
    EXPECT_EQ(dialog.RunModal(), 1);
    // A fatal check, since the record fetched next is dereferenced at once.
    ASSERT_EQ(h.Record().Count(Shown::Kind::Modal), 1);
    const Shown* shown = h.Record().Last(Shown::Kind::Modal);
    EXPECT_EQ(shown->title, "Nivora : Confirmation");
    EXPECT_EQ(shown->Text(20), "Are you sure?");
    // The whole log is compared: the click on disabled control 80 left no "command 80", and
    // EndDialog finished the run without passing through the close hook.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"init", "command 1", "destroy"}));
}

// Control 1 is the template's default button, yet neither Enter nor Escape may end the run. No
// onClose is set, so the close box reaches ui::Dialog::OnClose and the run returns kIdCancel. The
// single "close" in the log shows that the keys did not take that path.
TEST(ModalRun, EnterAndEscapeDoNotCloseAndTheCloseBoxCancels) {
    Harness h;
    ProbeWindow dialog(SampleTemplate());
    h.User().OnModal([](ui::Dialog& d) {
        harness::PressKey(d, ui::key::kEnter);
        harness::PressKey(d, ui::key::kEscape);
        EXPECT_TRUE(d.IsVisible());
        harness::CloseBox(d);
    });
    EXPECT_EQ(dialog.RunModal(), ui::kIdCancel);
    EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "close"), 1);
}

// EXPECT_NONFATAL_FAILURE passes only if its statement raises exactly one non-fatal failure whose
// message contains the given text. Each Harness lives inside the statement, so that what it
// reports at the end of its life is caught as well.
TEST(ModalRun, UnexpectedDialogsAndUnendedHandlersFailTheTest) {
    // No handler is scripted, so the run is reported with the title that onInit set. It still has
    // to return kIdCancel: a wrong result would raise a second failure and break the outer check.
    EXPECT_NONFATAL_FAILURE(
        {
            Harness h;
            ProbeWindow dialog(SampleTemplate());
            dialog.onInit = [](ProbeWindow& self) { self.SetTitle("Nivora : Error"); };
            EXPECT_EQ(dialog.RunModal(), ui::kIdCancel);
        },
        "Nivora : Error");
    // The handler returns without calling EndDialog or pressing anything, which has to be reported
    // instead of leaving RunModal waiting.
    EXPECT_NONFATAL_FAILURE(
        {
            Harness h;
            h.User().OnModal([](ui::Dialog&) {});
            ProbeWindow dialog(SampleTemplate());
            dialog.RunModal();
        },
        "left the dialog open");
    // No file dialog is opened here, so the queued answer is left over and must be reported.
    EXPECT_NONFATAL_FAILURE(
        {
            Harness h;
            h.User().AnswerOpenFile("/x");
        },
        "unused");
}

// The owner lives on the heap because a destroyed window deletes itself; the modal dialog lives on
// the stack, so its texts can still be read after the run.
TEST(ModalRun, OutlivesAnOwnerDestroyedDuringTheRun) {
    Harness h;
    bool ownerDeleted = false;
    auto* owner = new ProbeWindow(SampleTemplate(901), &ownerDeleted);
    owner->CreateModeless();
    owner->Show();
    h.User().OnModal([&](ui::Dialog& d) {
        // The owner is deleted at once here, as none of its own hooks is running. From this line
        // on the pointer must not be used.
        owner->DestroyWindow();
        EXPECT_TRUE(ownerDeleted);
        d.SetItemText(20, "still here");
        harness::Click(d, 1);
    });
    ProbeWindow dialog(SampleTemplate(902));
    dialog.onCommand = [](ProbeWindow& self, int id) { self.EndDialog(id); };
    EXPECT_EQ(dialog.RunModal(owner), 1);
    EXPECT_EQ(dialog.GetItemText(20), "still here");
}

// LetModalEndByItself stands in for a handler: the run moves the virtual clock until the dialog's
// own timer ends it. The elapsed time is exactly the 1500 ms interval, with no real waiting.
TEST(ModalRun, SelfClosingDialogEndsOnItsOwnTimer) {
    Harness h;
    ProbeWindow notice(SampleTemplate());
    notice.onInit = [](ProbeWindow& self) { self.SetTimer(0, 1500); };
    notice.onTimer = [](ProbeWindow& self, int) { self.EndDialog(1); };
    h.User().LetModalEndByItself();
    const std::int64_t start = h.Clock().Now();
    EXPECT_EQ(notice.RunModal(), 1);
    EXPECT_EQ(h.Clock().Now() - start, 1500);
    // Nothing calls KillTimer, so the end of the dialog has to remove its timer.
    EXPECT_EQ(h.Clock().ActiveTimerCount(), 0);
}

// No answer is scripted for a message box; it is only recorded, with the caption as title and the
// message under id 0.
TEST(MessageBox, IsRecordedWithCaptionAndText) {
    Harness h;
    services::MessageBox("\"Nivora\" is already open !", "Nivora");
    const Shown* box = h.Record().Last(Shown::Kind::MessageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, "Nivora");
    EXPECT_EQ(box->Text(0), "\"Nivora\" is already open !");
}

// Answers are used up in the order they were queued, and nullopt is the answer of a user who picks
// no file. The save answer has no extension, so the request's "csv" turns "/data/out" into
// "/data/out.csv".
TEST(FileDialogs, AnswersInOrderAndTheRequestIsRecorded) {
    Harness h;
    const std::string filter =
        "All Files(*.*)|*.*|BMP Files(*.bmp)|*.bmp|TIFF Files(*.tif;*.tiff)|*.tif;*.tiff||";
    h.User().AnswerOpenFile("/data/a.tif");
    h.User().AnswerOpenFile(std::nullopt);
    h.User().AnswerSaveFile("/data/out");
    EXPECT_EQ(services::OpenFileDialog({filter, "", "/data/*.*", ""}), "/data/a.tif");
    EXPECT_EQ(services::OpenFileDialog({filter, "", "/data/*.*", ""}), std::nullopt);
    EXPECT_EQ(services::SaveFileDialog({"CSV Files(*.csv)|*.csv||", "csv", "/data/h.csv", ""}),
              "/data/out.csv");
    const Shown* open = h.Record().Last(Shown::Kind::OpenFile);
    ASSERT_NE(open, nullptr);
    // The request is recorded as the caller gave it: the filter is unparsed and the path still has
    // its wildcard.
    EXPECT_EQ(open->fileRequest.filter, filter);
    EXPECT_EQ(open->fileRequest.initialPath, "/data/*.*");
    EXPECT_EQ(h.Record().Count(Shown::Kind::OpenFile), 2);
}

// A filter is a list of description and pattern pairs split at '|', with the patterns of a pair
// split at ';'. An empty description ends the list, so "A|*.a||B|*.b" yields A alone, and a last
// description without patterns is dropped.
TEST(FileDialogs, FilterTextsAndDefaultExtension) {
    using services::FileFilter;
    EXPECT_EQ(
        services::ParseFileFilter("All Files(*.*)|*.*|TIFF Files(*.tif;*.tiff)|*.tif;*.tiff||"),
        (std::vector<FileFilter>{{"All Files(*.*)", {"*.*"}},
                                 {"TIFF Files(*.tif;*.tiff)", {"*.tif", "*.tiff"}}}));
    EXPECT_EQ(services::ParseFileFilter("A|*.a||B|*.b"), (std::vector<FileFilter>{{"A", {"*.a"}}}));
    EXPECT_EQ(services::ParseFileFilter("A|*.a|B"), (std::vector<FileFilter>{{"A", {"*.a"}}}));
    EXPECT_TRUE(services::ParseFileFilter("").empty());

    // The extension is added only if the file name has none. The dot in the folder "/d.x" does not
    // count, and an empty extension adds nothing, not even a dot.
    const struct {
        const char* path;
        const char* ext;
        const char* expected;
    } rows[] = {
        {"/d/name", "bmp", "/d/name.bmp"},     {"/d/name.tif", "bmp", "/d/name.tif"},
        {"/d.x/name", "csv", "/d.x/name.csv"}, {"/d/name", "", "/d/name"},
        {"name", "csv", "name.csv"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(services::ApplyDefaultExtension(r.path, r.ext), r.expected) << r.path;
}

TEST(FileDialogs, OpenInTheNearestExistingFolderOfTheInitialPath) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path root =
        fs::temp_directory_path() / ("nivora-place-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so that "Documents" and "no"
    // are sure to be missing.
    fs::remove_all(root);
    fs::create_directories(root / "Pictures");
    const std::string r = root.string();
    // Existing folders come back with their trailing slash, while a parent found by falling back
    // has none. For "/no/such/deep/x.csv" three missing levels are dropped until the root is
    // reached. A wildcard gives an empty name, and a bare name gives an empty folder.
    const struct {
        std::string initial;
        services::DialogPlace expected;
    } rows[] = {
        {r + "/Pictures/img_1.2_3.4.tif", {r + "/Pictures/", "img_1.2_3.4.tif"}},
        {r + "/Pictures/*.*", {r + "/Pictures/", ""}},
        {r + "/Pictures/", {r + "/Pictures/", ""}},
        // A fresh account without the folder: the name stays, the folder falls back to a parent.
        {r + "/Documents/img_HIS.csv", {r, "img_HIS.csv"}},
        {r + "/no/such/deep/x.csv", {r, "x.csv"}},
        {"x.csv", {"", "x.csv"}},
        {"", {"", ""}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(services::InitialDialogPlace(row.initial), row.expected) << row.initial;
    fs::remove_all(root);
}

TEST(PopupMenu, ReturnsTheChosenIdOrZeroAndShowsGreyedItems) {
    Harness h;
    auto* w = new ProbeWindow(SampleTemplate());
    w->CreateModeless();
    // "Size" has id 0 and only holds a submenu. Its child 32782 must be found and chosen like a
    // top-level item.
    const std::vector<ui::MenuItem> items = {
        {32923, "Statistics", false, {}, false, false},
        ui::Separator(),
        {0, "Size", false, {{32782, " 10%", false, {}, false, false}}, false, false},
        {32810, "Save Region Image", false, {}, false, false},
    };
    // The view shows the greying passed to TrackPopupMenu: 32810 is in the greyed list, the other
    // ids are not. The returned id is the user's choice.
    h.User().AnswerPopupMenu([](const harness::PopupMenuView& menu) {
        EXPECT_TRUE(menu.IsEnabled(32923));
        EXPECT_FALSE(menu.IsEnabled(32810));
        EXPECT_TRUE(menu.IsEnabled(32782));
        EXPECT_EQ(menu.screen, (ui::Point{40, 50}));
        return 32782;
    });
    h.User().AnswerPopupMenu(0);
    EXPECT_EQ(w->TrackPopupMenu(items, {40, 50}, {32810}), 32782);
    EXPECT_EQ(w->TrackPopupMenu(items, {40, 50}, {32810}), 0);
    h.User().AnswerPopupMenu(32810);
    // Starts at a value the menu does not return here, so the 0 checked below must come from the
    // call.
    int chosen = -1;
    // The non-fatal form of the macro may use local variables, which lets the result be kept.
    // Choosing a greyed item is both reported and turned into 0.
    EXPECT_NONFATAL_FAILURE(chosen = w->TrackPopupMenu(items, {1, 1}, {32810}), "greyed");
    EXPECT_EQ(chosen, 0);
}

// Each attempt opens the menu first, so "menu opening" is logged twice, but only the enabled item
// goes on to a command. The refused item leaves no "command 32771".
TEST(MenuBar, OpeningHookRunsBeforeACommandAndGreyedItemsCannotBeChosen) {
    Harness h;
    auto* w = new ProbeWindow(SampleTemplate());
    w->CreateModeless();
    ui::MenuTemplate menu{137,
                          {{0,
                            "File (&F)",
                            false,
                            {{57601, "Open (&O)", false, {}, false, false},
                             {32771, "Close All Files (&C)", false, {}, false, false}},
                            false,
                            false}}};
    w->SetMenu(menu);
    w->EnableMenuItem(32771, false);
    EXPECT_TRUE(harness::ChooseMenuItem(*w, 57601));
    EXPECT_FALSE(harness::ChooseMenuItem(*w, 32771));
    EXPECT_EQ(w->log,
              (std::vector<std::string>{"init", "menu opening", "command 57601", "menu opening"}));
    // The menu bar does not take client area.
    w->SetClientSize(300, 100);
    EXPECT_EQ(w->GetClientRect(), (ui::Rect{0, 0, 300, 100}));
}

}  // namespace
}  // namespace nivora
