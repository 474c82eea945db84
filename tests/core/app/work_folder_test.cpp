/*
 * Checks the naming, choosing, creating and deleting of a slot's work files against a real
 * temporary folder. GoogleTest builds a new fixture object for each test, so files and collected
 * messages don't carry over from one test to the next. The deleting functions return a bool and
 * pass the text of each failure to a sink, which stores it in the fixture, so the tests look at
 * both. Slot choice combines two sources: the window flags, read through a callback, and what lies
 * in the folder.
 */
#include "workfolder/work_folder.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app/temp_folder.h"
#include "core/app/unprivileged.h"
#include "slots/slot_signals.h"

namespace nivora {
namespace {

namespace fs = std::filesystem;

class WorkFolderTest : public ::testing::Test {
  protected:
    // A failed assertion here keeps the test body from running, so no test works with a folder
    // that was not made.
    void SetUp() override { ASSERT_TRUE(temp_.ok()); }
    void Touch(const std::string& name) { std::ofstream(dir + "/" + name) << "x"; }
    // symlink_status looks at the link itself. Plain fs::exists(path) would follow it and report a
    // dangling link as missing.
    bool Exists(const std::string& name) {
        return fs::exists(fs::symlink_status(dir + "/" + name));
    }

    testing_support::TempFolder temp_{"nivora_work"};
    // Must stay below temp_: members are initialized in declaration order, and this one reads
    // temp_.
    const std::string dir = temp_.path();
    std::vector<std::string> messages;
    DeleteFailureSink sink = [this](const std::string& m) { messages.push_back(m); };
};

TEST_F(WorkFolderTest, NamesFollowTheSlot) {
    EXPECT_EQ(DisplayBitmapPath("/w", 0), "/w/import_img_00.bmp");
    EXPECT_EQ(TiffCopyPath("/w", 7), "/w/import_img_07.tiff");
    EXPECT_EQ(SampleFilePath("/w", 3), "/w/import_img_03.bin");
    // "0?" covers the ten slots 00 to 09, with any extension.
    EXPECT_EQ(WorkFilesPattern("/w"), "/w/import_img_0?.*");
    EXPECT_EQ(WorkFolderPath("/xdg", "/home/u"), "/xdg/Quelm/Nivora");
    // An empty first argument falls back to .config under the home folder.
    EXPECT_EQ(WorkFolderPath("", "/home/u"), "/home/u/.config/Quelm/Nivora");
}

// Slots follow the windows: a closed viewer's slot stays taken while its tool windows hold
// the slot's flags. A file left under a display bitmap's name takes no slot (the import
// writes over it); a folder there does, as no bitmap could be written into it.
TEST_F(WorkFolderTest, FreeSlotIsTheLowestWithoutLiveWindows) {
    ProcessSignals signals;
    signals.slots[0].histogramOpen = 1;
    signals.slots[1].viewerOpen = 1;
    Touch("import_img_02.bmp");
    Touch("import_img_03.bin");
    fs::create_directory(dir + "/import_img_04.bmp");
    int slot = -1;
    // Captures signals by reference, so the flag changes below count without building the callback
    // again.
    const auto inUse = [&](int s) { return SlotInUse(signals.slots[s]); };
    ASSERT_TRUE(FindFreeSlot(dir, inUse, slot));
    // Slot 0 is held by its histogram and slot 1 by its viewer. Slot 2 has just a leftover bitmap,
    // which does not block it.
    EXPECT_EQ(slot, 2);
    signals.slots[0].histogramOpen = 0;
    ASSERT_TRUE(FindFreeSlot(dir, inUse, slot));
    EXPECT_EQ(slot, 0);

    // Slot 1 still has its viewer flag from above, so 0 to 3 are now taken.
    for (int s : {0, 2, 3}) signals.slots[s].viewerOpen = 1;
    ASSERT_TRUE(FindFreeSlot(dir, inUse, slot));
    EXPECT_EQ(slot, 5);  // the folder keeps slot 4
    for (SlotSignals& s : signals.slots) s.viewerOpen = 1;
    EXPECT_FALSE(FindFreeSlot(dir, inUse, slot));
}

TEST_F(WorkFolderTest, CleanUpRemovesOnlySlotFilesAndClearsReadOnly) {
    // The last five names are near misses that must stay. "import_img_07" has no dot,
    // "import_img_10.bmp" has a 1 where the pattern wants 0, and in "import_img_0.bmp" the "?"
    // would use up the dot, leaving "b" where a dot is due.
    for (const char* n :
         {"import_img_00.bmp", "import_img_05.tiff", "import_img_09.bin", "import_img_07",
          "import_img_10.bmp", "import_img_0.bmp", "Nivora.ini", "other_00.bmp"})
        Touch(n);
    fs::permissions(dir + "/import_img_05.tiff", fs::perms::owner_read | fs::perms::group_read);
    // The folder's name fits the pattern, yet it must stay and must not turn the result into a
    // failure.
    fs::create_directory(dir + "/import_img_03.dir");
    fs::create_symlink(dir + "/Nivora.ini", dir + "/import_img_04.lnk");

    EXPECT_TRUE(DeleteAllWorkFiles(dir, sink));
    EXPECT_TRUE(messages.empty());
    for (const char* gone :
         {"import_img_00.bmp", "import_img_05.tiff", "import_img_09.bin", "import_img_04.lnk"})
        EXPECT_FALSE(Exists(gone)) << gone;
    for (const char* kept : {"import_img_07", "import_img_10.bmp", "import_img_0.bmp", "Nivora.ini",
                             "other_00.bmp", "import_img_03.dir"})
        EXPECT_TRUE(Exists(kept)) << kept;
    // The link went, not the file it pointed at, whose mode is untouched.
    EXPECT_EQ(fs::status(dir + "/Nivora.ini").permissions() & fs::perms::owner_write,
              fs::perms::owner_write);
}

TEST_F(WorkFolderTest, EachFileThatCannotBeDeletedIsReportedAndTheRestGoOn) {
    Touch("import_img_00.bmp");
    Touch("import_img_01.bmp");
    // Permission bits do not stop root, so the check has to run without privileges. Changing the
    // folder's mode in there takes its owner, hence the hand-over first.
    testing_support::HandOver(dir);
    // The lambda tells its outcome as text, empty for success, and the EXPECT_EQ after it turns
    // that into the test's result.
    const std::string problem = testing_support::RunUnprivileged([&]() -> std::string {
        // Deleting a file needs write permission on its folder, not on the file. Read and search
        // rights stay, so listing and the Exists call below still work.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);  // folder not writable
        if (DeleteAllWorkFiles(dir, sink)) return "clean-up reported success";
        // A directory listing has no fixed order, so the messages are sorted before comparing.
        std::sort(messages.begin(), messages.end());
        // 13 is EACCES on Linux. Two messages are expected: the first failure must not end the
        // clean-up.
        const std::vector<std::string> expected = {
            "Failed to delete file: " + dir + "/import_img_00.bmp (Error code: 13)",
            "Failed to delete file: " + dir + "/import_img_01.bmp (Error code: 13)"};
        if (messages != expected)
            return "messages: " + (messages.empty() ? std::string("none") : messages[0]);
        if (!Exists("import_img_00.bmp")) return "file gone";
        std::string error;
        // The folder exists, but that is not enough: it must also be writable.
        if (EnsureWorkFolder(dir, &error)) return "read-only work folder accepted";
        if (error.find("Cannot write into the work folder: " + dir) == std::string::npos)
            return error;
        return "";
    });
    EXPECT_EQ(problem, "");
}

TEST_F(WorkFolderTest, AViewerDeletesExactlyItsOwnFiles) {
    Touch("import_img_02.bmp");
    Touch("import_img_02.bin");
    Touch("import_img_03.bmp");
    EXPECT_TRUE(DeleteViewerWorkFiles(DisplayBitmapPath(dir, 2), SampleFilePath(dir, 2), sink));
    EXPECT_FALSE(Exists("import_img_02.bmp"));
    EXPECT_FALSE(Exists("import_img_02.bin"));
    EXPECT_TRUE(Exists("import_img_03.bmp"));
    // A BMP viewer has no data file; a path already gone is nothing to delete.
    EXPECT_TRUE(DeleteViewerWorkFiles(DisplayBitmapPath(dir, 2), "", sink));
    EXPECT_TRUE(messages.empty());
    // An exact path's "?" is literal.
    Touch("import_img_0?.bmp");
    Touch("import_img_03.tiff");
    EXPECT_TRUE(DeleteViewerWorkFiles(dir + "/import_img_0?.bmp", "", sink));
    EXPECT_FALSE(Exists("import_img_0?.bmp"));
    // Read as a wildcard, the path deleted above would have matched this file too.
    EXPECT_TRUE(Exists("import_img_03.bmp"));
}

TEST_F(WorkFolderTest, EnsureCreatesTheMissingFolders) {
    // Both levels are missing, so the parent has to be created as well.
    const std::string nested = dir + "/Quelm/Nivora";
    std::string error;
    EXPECT_TRUE(EnsureWorkFolder(nested, &error)) << error;
    EXPECT_TRUE(fs::is_directory(nested));
    Touch("plain");
    // A regular file at the path cannot serve as the folder, and an empty path is refused too.
    EXPECT_FALSE(EnsureWorkFolder(dir + "/plain", &error));
    EXPECT_FALSE(EnsureWorkFolder("", &error));
}

}  // namespace
}  // namespace nivora
