// Files replaced whole under their names: never partial, never through a planted link.
#include "platform/system/replacing_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/app/temp_folder.h"

namespace nivora::system {
namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::size_t EntriesIn(const std::string& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ReplacingFile, NewFilesAndLinksByKind) {
    struct Row {
        const char* what;
        ReplaceKind kind;
        mode_t newMode;    // of a file made where nothing was
        bool followsLink;  // a link at the target: its file replaced, the link kept
    } rows[] = {
        {"work file", WorkFileKind(), 0600, false},
        {"user file", UserFileKind(), UserFileMode(), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testing_support::TempFolder dir("nivora-replace");
        const std::string target = dir / "out";
        ASSERT_EQ(ReplaceFileContents(target, "new", row.kind), 0);
        EXPECT_EQ(Read(target), "new");
        EXPECT_EQ(ModeOf(target), row.newMode);

        const std::string outside = dir / "outside";
        std::ofstream(outside) << "outside";
        fs::remove(target);
        fs::create_symlink(outside, target);
        ASSERT_EQ(ReplaceFileContents(target, "through?", row.kind), 0);
        EXPECT_EQ(fs::is_symlink(target), row.followsLink);
        EXPECT_EQ(Read(outside), row.followsLink ? "through?" : "outside");
        EXPECT_EQ(Read(target), "through?");
        EXPECT_EQ(EntriesIn(dir.path()), 2u);  // no temporary file left
    }
}

TEST(ReplacingFile, AnExistingUserFileKeepsItsModeAndAFailedWriteKeepsTheOldFile) {
    testing_support::TempFolder dir("nivora-replace");
    const std::string target = dir / "kept.csv";
    std::ofstream(target) << "old";
    ::chmod(target.c_str(), 0640);
    ASSERT_EQ(ReplaceFileContents(target, "newer", UserFileKind()), 0);
    EXPECT_EQ(ModeOf(target), 0640u);

    {
        int error = 0;
        auto file = ReplacingFile::Open(target, UserFileKind(), &error);
        ASSERT_TRUE(file) << error;
        ASSERT_EQ(WriteAllTo(file->Descriptor(), "part", 4), 0);
        EXPECT_EQ(EntriesIn(dir.path()), 2u);
        // Dropped without Commit: what a failed write does.
    }
    EXPECT_EQ(Read(target), "newer");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);

    EXPECT_EQ(ReplaceFileContents(dir / "missing/out", "x", UserFileKind()), ENOENT);
    fs::create_directory(dir / "folder");
    EXPECT_EQ(ReplaceFileContents(dir / "folder", "x", WorkFileKind()), EISDIR);
}

// A fixed temporary name (the settings file's) with something planted there: it is replaced,
// never written through. A folder there is not removed (the settings start-up deals with it).
TEST(ReplacingFile, AFixedTemporaryNameIsMadeNewWhateverIsThere) {
    testing_support::TempFolder dir("nivora-replace");
    ReplaceKind kind = WorkFileKind();
    kind.temporaryName = "out.new";
    const std::string outside = dir / "outside";
    std::ofstream(outside) << "outside";
    fs::create_symlink(outside, dir / "out.new");
    ASSERT_EQ(ReplaceFileContents(dir / "out", "data", kind), 0);
    EXPECT_EQ(Read(outside), "outside");
    EXPECT_EQ(Read(dir / "out"), "data");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "out.new")));

    fs::create_directory(dir / "out.new");
    EXPECT_EQ(ReplaceFileContents(dir / "out", "more", kind), EEXIST);
    EXPECT_EQ(Read(dir / "out"), "data");
}

}  // namespace
}  // namespace nivora::system
