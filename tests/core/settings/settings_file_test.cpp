/*
 * Checks the settings file byte by byte: its layout, the lookup of keys, the rewriting of single
 * lines, and the outcome when a read, write or replacement fails. Tests mostly put raw bytes at
 * the fixture's path, call a function, and compare the file, the record or the report with the
 * expected result. OnDisk turns texts with plain line feeds into the stored form, which keeps the
 * expectations readable. Writes go to a temporary file next to the target, named with .new, and a
 * rename puts it in place, so failure tests look for unchanged old bytes and no leftovers. The
 * write hook outlasts a single test, so teardown clears it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/app/temp_folder.h"
#include "core/app/unprivileged.h"
#include "settings/app_settings.h"
#include "settings/settings_file.h"

namespace nivora {
namespace {

namespace fs = std::filesystem;

// The folders have no final slash, and the default text adds one. The first goes to PATH_CSV, the
// second to both PATH_OPEN and PATH_SAVE.
const UserFolders kFolders{"/home/u/Documents", "/home/u/Pictures"};

// The default file exactly as it must be on disk.
const std::string kDefaultBytes =
    "\xEF\xBB\xBF"
    ".VER=Nivora  (Ver. 2.00)\r\n"
    ".BEGIN\r\n"
    "AUTO_BIT=ON\r\n"
    "BDR_COLOR=GREEN\r\n"
    "BDR_TYPE=AREA\r\n"
    "CAP_STYLE=SIMPLE\r\n"
    "HIS_BINNING=ON\r\n"
    "IMG_SIZE=0.500\r\n"
    "LINE_COLOR=RED\r\n"
    "LVL_CURSOR=ON\r\n"
    "MAIN_POS=LAST\r\n"
    "MAIN_POS_X=10\r\n"
    "MAIN_POS_Y=10\r\n"
    "MARK_COLOR=WHITE\r\n"
    "PATH_CSV=/home/u/Documents/\r\n"
    "PATH_OPEN=/home/u/Pictures/\r\n"
    "PATH_SAVE=/home/u/Pictures/\r\n"
    "VALID_BITS=16\r\n"
    ".END\r\n";

// On-disk form of a text written with line feeds.
std::string OnDisk(const std::string& lines) {
    // The three bytes are the UTF-8 byte order mark. A text of "A=1" and a line feed thus becomes
    // 8 bytes: 3 for the mark, 3 for the characters and 2 for the line end.
    std::string bytes = "\xEF\xBB\xBF";
    for (char c : lines) {
        // Only a line feed gets a carriage return in front. One that already stands alone in the
        // text passes through as it is, which the tests with lone carriage returns need.
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.ok());
        // Put opens a stream, and a stream does not create missing folders, so the folder must
        // exist before a test begins.
        fs::create_directories(SettingsFolderOf(path));
    }
    // Runs after failed tests as well, so a hook that simulates a full disk cannot spoil the
    // writes of the next test.
    void TearDown() override { SetSettingsWriteHook(nullptr); }
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the next call looks at it. Binary mode keeps line ends from being translated.
    void Put(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    std::string Get() {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    testing_support::TempFolder temp_{"nivora_settings"};
    const std::string root = temp_.path();
    // The order of these three members matters: the path is built from root, and root from temp_.
    // The empty home folder plays no part, because a config folder is given.
    const std::string path = BuildSettingsPath(root, "");
};

// A config folder wins over the home folder, and a final slash on it is not doubled. With neither
// of them the result is empty instead of a path relative to the working folder.
TEST_F(SettingsFileTest, SettingsPathFollowsTheConfigFolder) {
    EXPECT_EQ(BuildSettingsPath("/x/cfg", "/home/u"), "/x/cfg/Quelm/Nivora/Nivora.ini");
    EXPECT_EQ(BuildSettingsPath("/x/cfg/", "/home/u"), "/x/cfg/Quelm/Nivora/Nivora.ini");
    EXPECT_EQ(BuildSettingsPath("", "/home/u"), "/home/u/.config/Quelm/Nivora/Nivora.ini");
    EXPECT_EQ(BuildSettingsPath("", ""), "");
    // The folder plus 24 characters must stay within 259.
    EXPECT_EQ(BuildSettingsPath("/" + std::string(234, 'a'), "").size(), 259u);
    // One slash, 235 letters and the 24 added characters make 260, one over the limit. The answer
    // is an empty path, not a shortened one.
    EXPECT_EQ(BuildSettingsPath("/" + std::string(235, 'a'), ""), "");
    EXPECT_EQ(SettingsFolderOf("/x/cfg/Quelm/Nivora/Nivora.ini"), "/x/cfg/Quelm/Nivora");
}

TEST_F(SettingsFileTest, FirstStartWritesLoadsAndReportsTheDefaultFileOnce) {
    fs::remove_all(root + "/Quelm");  // not even the folder exists yet
    AppSettings settings;
    testing::internal::CaptureStdout();
    // One call has to create the folder, write the default file and load it again, so the result
    // is already kLoaded on a first start.
    const SettingsStartupReport first = RunSettingsStartup(path, kFolders, settings);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(first.result, LoadSettingsResult::kLoaded);
    EXPECT_EQ(first.message, "Created a default initial file.");
    EXPECT_EQ(Get(), kDefaultBytes);
    EXPECT_EQ(settings.MAIN_POS, "LAST");
    EXPECT_EQ(settings.MAIN_POS_X, "10");
    EXPECT_EQ(settings.IMG_SIZE, "0.500");
    EXPECT_EQ(settings.PATH_CSV, "/home/u/Documents/");
    EXPECT_EQ(settings.PATH_SAVE, "/home/u/Pictures/");
    EXPECT_EQ(settings.VALID_BITS, "16");
    EXPECT_EQ(settings.MARK_COLOR, "WHITE");
    EXPECT_EQ(settings.AUTO_BIT, "ON");

    AppSettings again;
    // The file is now complete, so the same call only loads it and has nothing to tell the user.
    const SettingsStartupReport second = RunSettingsStartup(path, kFolders, again);
    EXPECT_EQ(second.message, "");
    EXPECT_EQ(again, settings);

    // A failed folder query leaves "/" alone.
    EXPECT_NE(DefaultSettingsText({"", ""}).find("\nPATH_CSV=/\nPATH_OPEN=/\nPATH_SAVE=/\n"),
              std::string::npos);
}

// Runs each row through a read and a write of the same key, since both have to agree on which line
// belongs to it. The equals sign is part of the key, and that keeps MAIN_POS= from matching a line
// that starts with MAIN_POS_X=.
TEST_F(SettingsFileTest, LineScannerTable) {
    const std::string head = ".VER=Nivora  (Ver. 2.00)\n.BEGIN\n";
    struct Row {
        const char* what;
        std::string lines;  // after the version and begin lines
        const char* key;
        bool found;
        const char* value;
        std::string afterWrite;  // the lines after writing "NEW" (unchanged when not found)
    };
    const Row rows[] = {
        {"prefix keys are told apart", "MAIN_POS_X=10\nMAIN_POS=TR\n.END\n", "MAIN_POS=", true,
         "TR", "MAIN_POS_X=10\nMAIN_POS=NEW\n.END\n"},
        {"the longer key is found on its own line", "MAIN_POS=TR\nMAIN_POS_X=10\n.END\n",
         "MAIN_POS_X=", true, "10", "MAIN_POS=TR\nMAIN_POS_X=NEW\n.END\n"},
        {"first duplicate wins", "IMG_SIZE=0.5\nIMG_SIZE=2.0\n.END\n", "IMG_SIZE=", true, "0.5",
         "IMG_SIZE=NEW\nIMG_SIZE=2.0\n.END\n"},
        {"after .END is never seen", ".END\nIMG_SIZE=0.5\n", "IMG_SIZE=", false, "",
         ".END\nIMG_SIZE=0.5\n"},
        {"missing key", "A=1\n.END\n", "IMG_SIZE=", false, "", "A=1\n.END\n"},
        {"trailing blanks kept", "CAP_STYLE=FULL  \n.END\n", "CAP_STYLE=", true, "FULL  ",
         "CAP_STYLE=NEW\n.END\n"},
        {"leading blank does not match", " CAP_STYLE=FULL\n.END\n", "CAP_STYLE=", false, "",
         " CAP_STYLE=FULL\n.END\n"},
        {"case matters", "cap_style=FULL\n.END\n", "CAP_STYLE=", false, "",
         "cap_style=FULL\n.END\n"},
        {"empty value is found empty", "PATH_CSV=\n.END\n", "PATH_CSV=", true, "",
         "PATH_CSV=NEW\n.END\n"},
        {"last fragment without line feed is not examined", "A=1\nPATH_CSV=/x/", "PATH_CSV=", false,
         "", "A=1\nPATH_CSV=/x/"},
        {"no .END: text end means missing", "A=1\n", "B=", false, "", "A=1\n"},
        {".END with a blank is an ordinary line", ".END \nB=2\n.END\n", "B=", true, "2",
         ".END \nB=NEW\n.END\n"},
        {"lines after the key stay byte for byte", "B=2\n\nx y\n.END\nZ\n", "B=", true, "2",
         "B=NEW\n\nx y\n.END\nZ\n"},
        {"a lone carriage return is kept", "B=2\rq\nC=3\n.END\n", "C=", true, "3",
         "B=2\rq\nC=NEW\n.END\n"},
    };
    for (const Row& r : rows) {
        Put(OnDisk(head + r.lines));
        // A value left from before must not survive a failed lookup: the rows without a match
        // expect an empty string here.
        std::string value = "stale";
        EXPECT_EQ(ReadSettingValue(path, r.key, value), r.found) << r.what;
        EXPECT_EQ(value, r.value) << r.what;
        // A write replaces an existing line and never adds one, so it succeeds for exactly those
        // rows where the read did.
        EXPECT_EQ(WriteSettingValue(path, r.key, "NEW"), r.found) << r.what;
        // Compares the whole file, so a change to a neighbouring line, a line end or the part
        // after .END would show up.
        EXPECT_EQ(Get(), OnDisk(head + r.afterWrite)) << r.what;
    }
}

TEST_F(SettingsFileTest, ReadsAFileWithoutMarkOrCarriageReturns) {
    // This file lacks the mark and the carriage returns. Reading accepts that, and the first write
    // brings in both for the whole file, not just for the changed line.
    Put("X=1\nIMG_SIZE=2.00\n.END\n");
    std::string value;
    EXPECT_TRUE(ReadSettingValue(path, "IMG_SIZE=", value));
    EXPECT_EQ(value, "2.00");
    EXPECT_TRUE(WriteSettingValue(path, "IMG_SIZE=", "1.00"));
    EXPECT_EQ(Get(), OnDisk("X=1\nIMG_SIZE=1.00\n.END\n"));  // rewritten in the file's own form
}

TEST_F(SettingsFileTest, UnreadableFilesFailAndOnlyAnUnopenableOneIsReported) {
    std::string value = "stale";
    // A missing file, a folder and a pipe count alike as files that cannot be opened, and each
    // prints one line, which gives the three expected.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ReadSettingValue(root + "/none.ini", "A=", value));
    EXPECT_FALSE(ReadSettingValue(root, "A=", value));  // a folder
    // Opening a pipe for reading normally blocks until a writer appears, so a plain open would
    // hang the program here.
    ASSERT_EQ(::mkfifo((root + "/pipe").c_str(), 0600), 0);
    EXPECT_FALSE(ReadSettingValue(root + "/pipe", "A=", value));  // must not wait for a writer
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "No file found !!\nNo file found !!\nNo file found !!\n");
    EXPECT_EQ(value, "");

    testing::internal::CaptureStdout();
    // The literal is split on purpose: a hex escape takes in all hex digits that follow, so an A
    // directly after BF would become part of the escape.
    Put("\xEF\xBB\xBF"
        "A");  // one character
    EXPECT_FALSE(ReadSettingValue(path, "A", value));
    // The file could be opened and was only too short to hold a line, so the read fails without
    // printing anything.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(WriteSettingValue(root + "/none.ini", "A=", "1"));
    // Writing a single key needs an existing file; a failed attempt must not leave a new one
    // behind.
    EXPECT_FALSE(fs::exists(root + "/none.ini"));
}

TEST_F(SettingsFileTest, OverLimitLinesTextsAndValuesAreRefusedWithoutDamage) {
    // One slash, 255 letters and another slash are 257 characters, and the 9 of "PATH_CSV=" bring
    // the line to 266.
    const std::string longFolder = "/" + std::string(255, 'f') + "/";  // line of 266 characters
    const std::string lines = "A=1\nPATH_CSV=" + longFolder + "\nB=2\n.END\n";
    Put(OnDisk(lines));
    std::string value;
    EXPECT_FALSE(ReadSettingValue(path, "PATH_CSV=", value));  // its own key line is over the limit
    EXPECT_TRUE(ReadSettingValue(path, "B=", value));          // the rest of the file still reads
    EXPECT_EQ(value, "2");
    // The new line would be short enough, but the old one is over the limit and is not accepted as
    // a match, so nothing is replaced.
    EXPECT_FALSE(WriteSettingValue(path, "PATH_CSV=", "/x/"));
    EXPECT_EQ(Get(), OnDisk(lines));

    // 259 characters a line is the most; characters, not bytes, are counted.
    Put(OnDisk("A=1\n.END\n"));
    // One character of three bytes in UTF-8. With 257 of them plus "A=" the line has 259
    // characters but 773 bytes, so a limit counted in bytes would refuse it.
    const std::string wide = "\xE6\x97\xA5";
    std::string at259;
    for (int i = 0; i < 257; ++i) at259 += wide;
    EXPECT_TRUE(WriteSettingValue(path, "A=", at259));
    EXPECT_TRUE(ReadSettingValue(path, "A=", value));
    EXPECT_EQ(value, at259);
    // One more character makes 260. The refusal must come before the file is touched, which the
    // comparison after it confirms.
    EXPECT_FALSE(WriteSettingValue(path, "A=", at259 + "x"));
    EXPECT_EQ(Get(), OnDisk("A=" + at259 + "\n.END\n"));

    // A line feed in a value would add a line: refused.
    EXPECT_FALSE(WriteSettingValue(path, "A=", "x\nB=1"));
    EXPECT_EQ(Get(), OnDisk("A=" + at259 + "\n.END\n"));
    // A lone carriage return is part of the line and reads back unchanged, so a folder
    // whose name holds one does not make every later save fail.
    Put(OnDisk("A=1\nB=2\n.END\n"));
    // For a value that ends in a carriage return, the stored line has two of them before the line
    // feed. The reader may strip just one, or the value would come back shortened.
    for (const std::string v : {"/pic\rtures/", "x\r", "\r"}) {
        EXPECT_TRUE(WriteSettingValue(path, "A=", v));
        EXPECT_TRUE(ReadSettingValue(path, "A=", value));
        EXPECT_EQ(value, v);
        // The next key must still be found, which shows that a lone carriage return was not taken
        // for a line end.
        EXPECT_TRUE(ReadSettingValue(path, "B=", value));
        EXPECT_EQ(value, "2");
    }
    EXPECT_NE(DefaultSettingsText({"/doc\rs", ""}).find("\nPATH_CSV=/doc\rs/\n"),
              std::string::npos);

    // The whole text: 16,383 characters at most, also through a write.
    std::string filler;
    while (filler.size() + 200 < 16383 - 10) filler += "F=" + std::string(197, 'z') + "\n";
    // The filler stops at 81 lines of 200 characters, 16,200 in all. With 4 for the first line and
    // 5 for the last, the text has 16,209.
    std::string text = "A=1\n" + filler + ".END\n";
    // Fills the gap with one line just before .END: 16,383 - 16,209 - 1 gives 173 letters, and the
    // line feed is the last character. That line stays far below the limit for a single line.
    text.insert(text.size() - 5, std::string(16383 - text.size() - 1, 'q') + "\n");
    ASSERT_EQ(text.size(), 16383u);
    Put(OnDisk(text));
    EXPECT_TRUE(ReadSettingValue(path, "A=", value));
    EXPECT_FALSE(WriteSettingValue(path, "A=", "12"));  // one character more
    // Replacing one character by another keeps the text exactly at the limit, so a full file can
    // still be changed.
    EXPECT_TRUE(WriteSettingValue(path, "A=", "2"));
    EXPECT_EQ(Get(), OnDisk("A=2" + text.substr(3)));
    Put(OnDisk(text + "x\n"));
    // The key is on the first line, yet the read fails: the size is judged for the text as a
    // whole, not up to the line that was found.
    EXPECT_FALSE(ReadSettingValue(path, "A=", value));
    Put(std::string(200000, 'A'));  // far over: refused without reading it all in
    EXPECT_FALSE(ReadSettingValue(path, "A", value));
}

TEST_F(SettingsFileTest, AFailureInTheMiddleOfAWriteLeavesThePreviousFileWhole) {
    WriteDefaultSettings(path, kFolders);
    const std::string before = Get();
    int calls = 0;
    // Stands in for the write call and keeps its contract: the number of bytes written, or -1 with
    // errno set. A count below the requested size is no error in itself, so the writer has to come
    // back for the rest, and that second call fails.
    SetSettingsWriteHook([&](int fd, const char* data, std::size_t size) -> long {
        ++calls;
        // Half the file reaches the disk, then it is full.
        if (calls % 2 == 1) return static_cast<long>(::write(fd, data, size / 2));
        errno = ENOSPC;
        return -1;
    });
    EXPECT_FALSE(WriteSettingValue(path, "IMG_SIZE=", "2.00"));
    EXPECT_EQ(Get(), before);

    AppSettings settings;
    ASSERT_EQ(LoadSettings(path, settings), LoadSettingsResult::kLoaded);
    settings.CAP_STYLE = "FULL";
    // Starts the count again, so that the first write of the save is an odd call and puts down
    // half of the data.
    calls = 0;
    EXPECT_FALSE(SaveSettings(path, settings));
    // Sixteen keys with two hook calls each, one partial and one failing, make 32. A save that
    // gave up at the first failing key would stop at 2.
    EXPECT_EQ(calls, 32);  // every one of the sixteen writes was tried
    EXPECT_EQ(Get(), before);
    EXPECT_FALSE(WriteDefaultSettings(path, {"/elsewhere", "/elsewhere"}));
    EXPECT_EQ(Get(), before);
    for (const auto& e : fs::directory_iterator(SettingsFolderOf(path)))
        EXPECT_EQ(e.path().filename(), "Nivora.ini");  // no temporary left behind

    // With the hook gone the same save succeeds, so the failures left nothing behind that blocks
    // later writes.
    SetSettingsWriteHook(nullptr);
    EXPECT_TRUE(SaveSettings(path, settings));
    std::string value;
    EXPECT_TRUE(ReadSettingValue(path, "CAP_STYLE=", value));
    EXPECT_EQ(value, "FULL");
}

// As on a platform whose write refuses a read-only file: the rename must not replace it,
// also for root and also through a link.
TEST_F(SettingsFileTest, AReadOnlyFileIsNeverReplaced) {
    WriteDefaultSettings(path, kFolders);
    const std::string before = Get();
    // Renaming onto a link would replace the link itself and not the file behind it, so this route
    // needs a check of its own.
    fs::create_symlink(path, root + "/linked.ini");
    struct Case {
        const char* name;
        std::function<bool()> write;
    } cases[] = {
        {"one key", [&] { return WriteSettingValue(path, "IMG_SIZE=", "2.00"); }},
        {"through a link",
         [&] { return WriteSettingValue(root + "/linked.ini", "IMG_SIZE=", "2.00"); }},
        {"all keys",
         [&] {
             AppSettings settings;
             // In the mode without any permission this load may fail and leave the record empty.
             // The save must be refused either way.
             LoadSettings(path, settings);
             return SaveSettings(path, settings);
         }},
        {"defaults",
         [&] {
             return WriteDefaultSettings(path, {"/x", "/y"});
         }},
    };
    // A rename asks for write permission on the folder and not on the file it replaces, so the
    // file's own mode has to be checked separately. The second mode takes away reading too.
    for (const fs::perms mode : {fs::perms(0444), fs::perms(0)}) {
        fs::permissions(path, mode);
        for (const Case& c : cases) {
            // Cleared first, so that the EACCES found afterwards comes from this very call. The
            // reports further down turn that reason into their text.
            errno = 0;
            EXPECT_FALSE(c.write()) << c.name;
            EXPECT_EQ(errno, EACCES) << c.name;
            EXPECT_EQ(Get(), before) << c.name;
            EXPECT_EQ(fs::status(path).permissions(), mode) << c.name;
        }
    }
    AppSettings settings;
    const RestoreDefaultsReport restore = RestoreDefaultSettings(path, kFolders, settings);
    EXPECT_EQ(restore.error.top, "The default settings could not be written. (Permission denied)");

    // An incomplete read-only file is not moved aside at start-up either.
    fs::permissions(path, fs::perms(0644));
    // The mode is opened up before this line because Put could not write to a file without write
    // permission; only then is it made read-only again.
    Put(OnDisk("A=1\n.END\n"));
    fs::permissions(path, fs::perms(0444));
    const SettingsStartupReport report = RunSettingsStartup(path, kFolders, settings);
    EXPECT_EQ(report.message,
              "The settings file could not be created: " + path + " (Permission denied)");
    EXPECT_EQ(Get(), OnDisk("A=1\n.END\n"));
    // Moving the file aside would also get round its read-only mode, so the refusal has to come
    // before any backup is made.
    EXPECT_FALSE(fs::exists(path + ".bak"));
}

// A kill between writing the temporary file and renaming it leaves that file; the next start
// removes it, whether or not the settings file itself is complete.
TEST_F(SettingsFileTest, StartUpRemovesALeftoverTemporaryFile) {
    for (const bool complete : {true, false}) {
        if (complete) WriteDefaultSettings(path, kFolders);
        else fs::remove(path);
        // Looks like a write that was cut off after a few characters. Start-up must throw it away
        // and not take it for settings.
        std::ofstream(path + ".new", std::ios::binary) << "\xEF\xBB\xBF.VER=";
        AppSettings settings;
        RunSettingsStartup(path, kFolders, settings);
        EXPECT_FALSE(fs::exists(path + ".new")) << complete;
        // The same bytes are expected for two reasons: a complete file is left alone, and a
        // missing one is created from the defaults.
        EXPECT_EQ(Get(), kDefaultBytes) << complete;
    }
}

// What else may sit under the temporary name would block every write: a link is removed
// (never written through), an empty folder too; a folder with files in it is reported.
TEST_F(SettingsFileTest, StartUpClearsTheTemporaryNameOrSaysWhyItCannot) {
    const std::string temp = path + ".new";
    const std::string outside = root + "/outside";
    std::ofstream(outside) << "outside";
    // The temporary name now leads to a file elsewhere. Opening it for writing would follow the
    // link and overwrite that file, so the link has to go first.
    fs::create_symlink(outside, temp);
    AppSettings settings;
    RunSettingsStartup(path, kFolders, settings);
    // Asks about the link itself. A plain existence check would follow it and say false for a link
    // whose target is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
    EXPECT_EQ(Get(), kDefaultBytes);
    // The new file may be read and written by its owner alone, with no rights for group or others.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    fs::create_directory(temp);
    EXPECT_TRUE(RemoveLeftoverSettingsWrite(path));
    EXPECT_FALSE(fs::exists(temp));
    // The real test of the removal: with a folder still under the temporary name, this write would
    // fail.
    EXPECT_TRUE(WriteSettingValue(path, "IMG_SIZE=", "0.250"));

    // A folder that holds something is not deleted, since its contents may matter to someone. The
    // caller gets a text that names the path and the reason.
    fs::create_directories(temp + "/inside");
    std::string problem;
    EXPECT_FALSE(RemoveLeftoverSettingsWrite(path, &problem));
    EXPECT_EQ(problem,
              "Cannot remove " + temp +
                  " (Directory not empty): the settings cannot be saved while it is there");
    // Seven is the length of the text put there at the start, so nothing was written through the
    // link.
    EXPECT_EQ(fs::file_size(outside), 7u);
}

TEST_F(SettingsFileTest, LoadReportsMissingAndIncompleteFilesAndKeepsTheRecord) {
    AppSettings settings;
    settings.IMG_SIZE = "kept";
    testing::internal::CaptureStdout();
    EXPECT_EQ(LoadSettings(root + "/none.ini", settings), LoadSettingsResult::kNoFile);
    EXPECT_EQ(LoadSettings(root, settings), LoadSettingsResult::kNoFile);
    // Loading reports a missing file through its result and prints nothing, unlike the read of a
    // single key.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(settings.IMG_SIZE, "kept");

    std::string text = DefaultSettingsText(kFolders);
    // Cuts the 27 characters of the line down to the bare key. A key that is present but empty
    // counts as missing, so the load is incomplete.
    text.replace(text.find("PATH_CSV=/home/u/Documents/"), 27, "PATH_CSV=");
    Put(OnDisk(text));
    EXPECT_EQ(LoadSettings(path, settings), LoadSettingsResult::kIncomplete);
    EXPECT_EQ(settings.IMG_SIZE, "kept");
    // The file did contain MAIN_POS=LAST, so the empty field shows that a partial load is thrown
    // away as a whole and not copied key by key.
    EXPECT_EQ(settings.MAIN_POS, "");

    // At the next start the incomplete file is replaced whole by the default text.
    settings = {};
    text = DefaultSettingsText(kFolders);
    // A size other than the default makes the outcome clear: 0.500 afterwards means the file was
    // replaced, not merely completed with the erased line.
    text.replace(text.find("IMG_SIZE=0.500"), 14, "IMG_SIZE=2.00");
    text.erase(text.find("BDR_TYPE=AREA\n"), 14);
    Put(OnDisk(text));
    const SettingsStartupReport report = RunSettingsStartup(path, kFolders, settings);
    EXPECT_EQ(report.message,
              "Created a default initial file.\nThe previous file was kept as " + path + ".bak");
    EXPECT_EQ(Get(), kDefaultBytes);
    EXPECT_EQ(settings.IMG_SIZE, "0.500");
    std::ifstream kept(path + ".bak", std::ios::binary);
    // The backup must be the old file byte for byte, because it is the one place where the size of
    // 2.00 still exists.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), OnDisk(text));
}

TEST_F(SettingsFileTest, StartUpNeverClaimsAFileItCouldNotWriteNorOverwritesOneItCannotRead) {
    Put(OnDisk("A=1\n.END\n"));
    testing_support::HandOver(root);
    // Permission bits do not hold back root, so the steps run without its rights. They report by
    // returning a text, empty for success, and the single expectation at the end prints whatever
    // went wrong.
    const std::string problem = testing_support::RunUnprivileged([&]() -> std::string {
        fs::permissions(path, fs::perms::none);
        AppSettings settings;
        std::fclose(stdout);  // the diagnostics of the failed reads are not under test here
        SettingsStartupReport report = RunSettingsStartup(path, kFolders, settings);
        // Compares the beginning only, since the message goes on with a reason after the path.
        if (report.message.rfind("The settings file cannot be read: " + path, 0) != 0)
            return report.message;
        // Permission is given back first, as Get could not read the file otherwise and the
        // comparison would say nothing about its contents.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        if (Get() != OnDisk("A=1\n.END\n")) return "unreadable file was overwritten";

        fs::remove(path);
        // Without write permission on the folder no file can be created in it, neither the
        // temporary nor the final one.
        fs::permissions(SettingsFolderOf(path), fs::perms::owner_read | fs::perms::owner_exec);
        report = RunSettingsStartup(path, kFolders, settings);
        if (report.result != LoadSettingsResult::kNoFile) return "a file appeared";
        if (report.message.rfind("The settings file could not be created: " + path, 0) != 0)
            return report.message;
        // Defaults that could not be stored must not appear in memory either, or the program would
        // seem to have settings that the next start does not find.
        if (!(settings == AppSettings{})) return "settings not left empty";

        const RestoreDefaultsReport restore = RestoreDefaultSettings(path, kFolders, settings);
        if (restore.ok || restore.error.titleSuffix != " : Error" ||
            restore.error.top.rfind("The default settings could not be written.", 0) != 0)
            return "restore: " + restore.error.top;
        return "";
    });
    EXPECT_EQ(problem, "");
}

// Restoring writes the complete default text and loads it back into the given record, so file and
// memory agree afterwards. The question is only a text here; asking it and acting on the answer is
// left to the caller.
TEST_F(SettingsFileTest, RestoreDefaultsRewritesTheWholeFileAndReloads) {
    std::string text = DefaultSettingsText(kFolders);
    text.replace(text.find("MAIN_POS=LAST"), 13, "MAIN_POS=TR");
    Put(OnDisk(text));
    AppSettings settings;
    ASSERT_EQ(LoadSettings(path, settings), LoadSettingsResult::kLoaded);
    EXPECT_EQ(settings.MAIN_POS, "TR");
    const SettingsDialogText question = RestoreDefaultsQuestion();
    EXPECT_EQ(question.titleSuffix, ": Confirmation");
    EXPECT_EQ(question.middle, "Are you sure you want to restore the default settings?");
    const RestoreDefaultsReport report = RestoreDefaultSettings(path, kFolders, settings);
    EXPECT_TRUE(report.ok);
    EXPECT_EQ(report.information.titleSuffix, ": Information");
    EXPECT_EQ(report.information.middle, "Defaults have been restored.");
    EXPECT_EQ(settings.MAIN_POS, "LAST");
    EXPECT_EQ(Get(), kDefaultBytes);
    // Never over a folder.
    EXPECT_FALSE(WriteDefaultSettings(root, kFolders));
    // The target was a folder: the write fails and the folder stays, instead of a rename putting a
    // file in its place.
    EXPECT_TRUE(fs::is_directory(root));
}

TEST_F(SettingsFileTest, TheLowBitsKeyComesAfterTheDescribedOnesOnlyOnceItIsOn) {
    Put(kDefaultBytes);
    AppSettings settings;
    ASSERT_EQ(LoadSettings(path, settings), LoadSettingsResult::kLoaded);  // complete without it
    EXPECT_EQ(settings.LOW_BITS, "");
    // Saves with the key off or never set leave the described file as it is.
    for (const char* off : {"", "OFF"}) {
        // Unset and OFF both mean off, so neither may add a line while the file has none. The save
        // still counts as successful.
        settings.LOW_BITS = off;
        EXPECT_TRUE(SaveSettings(path, settings));
        EXPECT_EQ(Get(), kDefaultBytes) << off;
    }
    std::string withKey = kDefaultBytes;
    // The expected place is directly before .END, after the sixteen standard keys. A line after
    // .END would never be found by a read.
    withKey.insert(withKey.find(".END"), "LOW_BITS=ON\r\n");
    settings.LOW_BITS = "ON";
    EXPECT_TRUE(SaveSettings(path, settings));
    EXPECT_EQ(Get(), withKey);
    AppSettings loaded;
    ASSERT_EQ(LoadSettings(path, loaded), LoadSettingsResult::kLoaded);
    EXPECT_EQ(loaded, settings);
    // Once there, the line is written in place like any other; it is never added twice.
    settings.LOW_BITS = "OFF";
    EXPECT_TRUE(SaveSettings(path, settings));
    // Once the line exists, OFF has to be written into it. Leaving it out as before would keep the
    // old ON in the file and bring it back at the next load.
    withKey.replace(withKey.find("LOW_BITS=ON"), 11, "LOW_BITS=OFF");
    EXPECT_EQ(Get(), withKey);
    // Adding is refused when the key already has a line. A second one would be useless anyway,
    // because the first duplicate wins on reading.
    EXPECT_FALSE(AddSettingValue(path, "LOW_BITS=", "ON"));
    EXPECT_EQ(Get(), withKey);
    // Restoring the defaults drops it with the rest.
    ASSERT_TRUE(RestoreDefaultSettings(path, kFolders, settings).ok);
    EXPECT_EQ(settings.LOW_BITS, "");
    EXPECT_EQ(Get(), kDefaultBytes);
}

TEST_F(SettingsFileTest, AnAddedKeyWrittenAloneGetsItsLineOnceThenIsWrittenInPlace) {
    Put(kDefaultBytes);
    std::string expected = kDefaultBytes;
    expected.insert(expected.find(".END"), "RAW_FRAME=640x480:Mono12p\r\n");
    // Combines the two ways of writing: the first call finds no line and adds one before .END, the
    // next finds it and replaces only the value.
    ASSERT_TRUE(WriteAddedSettingValue(path, "RAW_FRAME=", "640x480:Mono12p"));
    EXPECT_EQ(Get(), expected);
    ASSERT_TRUE(WriteAddedSettingValue(path, "RAW_FRAME=", "8x8:Mono8:16"));
    // The old value has 15 characters and the new one 11, so the line gets shorter and what
    // follows moves up without a gap.
    expected.replace(expected.find("640x480:Mono12p"), 15, "8x8:Mono8:16");
    EXPECT_EQ(Get(), expected);
    AppSettings settings;
    ASSERT_EQ(LoadSettings(path, settings), LoadSettingsResult::kLoaded);
    EXPECT_EQ(settings.RAW_FRAME, "8x8:Mono8:16");
    EXPECT_TRUE(SaveSettings(path, settings));  // kept by a save of every key
    EXPECT_EQ(Get(), expected);
    // Adding a key does not extend to creating a file: without one the write fails, like that of
    // an ordinary key.
    EXPECT_FALSE(WriteAddedSettingValue(root + "/none.ini", "RAW_FRAME=", "8x8:Mono8"));
    // A key used later still comes in its own place: LOW_BITS before RAW_FRAME.
    settings.LOW_BITS = "ON";
    EXPECT_TRUE(SaveSettings(path, settings));
    // Added keys keep a fixed order that does not depend on which was used first. Here LOW_BITS
    // arrives later and still goes in front of the RAW_FRAME line, not at the end.
    expected.insert(expected.find("RAW_FRAME="), "LOW_BITS=ON\r\n");
    EXPECT_EQ(Get(), expected);
}

}  // namespace
}  // namespace nivora
