// The single-instance lock, the program's folders and the file operations.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/app/temp_folder.h"
#include "platform/system/system.h"
#include "platform/system/user_dirs.h"

namespace nivora::system {
namespace {

namespace fs = std::filesystem;

struct TempDir : testing_support::TempFolder {
    TempDir() : TempFolder("nivora-sys") {}
};

// The stream is a temporary, so it is flushed and closed when the statement ends; the bytes are in
// the file before the caller's next line. An existing file is cut to nothing first.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so an empty result alone does not tell a
// missing file from an empty one.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs `body` in a child process and returns the LockResult it exits with.
template <class F>
LockResult InChild(F body) {
    const pid_t pid = fork();
    // _exit ends the child here, without exit handlers or static destructors, so it never goes on
    // into the parent's remaining tests. An exit status carries only eight bits, so the LockResult
    // values must fit in 0 to 255.
    if (pid == 0) _exit(static_cast<int>(body()));
    int status = 0;
    // Waiting until the child is gone lets the caller test what its exit released.
    waitpid(pid, &status, 0);
    return static_cast<LockResult>(WEXITSTATUS(status));
}

TEST(SingleInstanceLock, ASecondProcessFindsItHeldAndAnExitReleasesIt) {
    TempDir held;
    ASSERT_EQ(AcquireSingleInstanceLockIn(held.path()), LockResult::Acquired);
    EXPECT_EQ(InChild([&] { return AcquireSingleInstanceLockIn(held.path()); }),
              LockResult::AlreadyHeld);
    EXPECT_TRUE(FileExists(held / "Nivora.exe.lock"));

    TempDir released;
    // The child takes the lock and exits. InChild has reaped it by the time it returns, so the
    // parent's own attempt on the next line must succeed.
    EXPECT_EQ(InChild([&] { return AcquireSingleInstanceLockIn(released.path()); }),
              LockResult::Acquired);
    EXPECT_EQ(AcquireSingleInstanceLockIn(released.path()), LockResult::Acquired);

    // A folder that does not exist is an error, kept apart from AlreadyHeld.
    EXPECT_EQ(AcquireSingleInstanceLockIn(held / "missing"), LockResult::Error);
    EXPECT_EQ(AcquireSingleInstanceLockIn(""), LockResult::Error);
}

// The lock sits beside the work files it protects: an instance with another runtime folder,
// or none, still meets it.
TEST(SingleInstanceLock, LivesInTheWorkFolderWhateverTheRuntimeFolder) {
    TempDir config;
    TempDir runtime;
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    ASSERT_EQ(AcquireSingleInstanceLock(), LockResult::Acquired);
    EXPECT_TRUE(FileExists(config / "Quelm/Nivora/Nivora.exe.lock"));
    EXPECT_FALSE(FileExists(runtime / "Nivora.exe.lock"));

    TempDir otherRuntime;
    // Set in the parent before the fork, so the child inherits the changed environment.
    setenv("XDG_RUNTIME_DIR", otherRuntime.path().c_str(), 1);
    EXPECT_EQ(InChild([] { return AcquireSingleInstanceLock(); }), LockResult::AlreadyHeld);
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InChild([] { return AcquireSingleInstanceLock(); }), LockResult::AlreadyHeld);
    unsetenv("XDG_CONFIG_HOME");
}

TEST(DeleteFileForce, RemovesReadOnlyFilesAndReportsErrno) {
    TempDir dir;
    Write(dir / "ro.bin", "x");
    chmod((dir / "ro.bin").c_str(), 0444);
    EXPECT_EQ(DeleteFileForce(dir / "ro.bin"), 0);
    EXPECT_FALSE(fs::exists(dir / "ro.bin"));

    EXPECT_EQ(DeleteFileForce(dir / "missing.bin"), ENOENT);
    fs::create_directory(dir / "sub");
    EXPECT_EQ(DeleteFileForce(dir / "sub"), EISDIR);

    // A link is removed; the file it points to keeps its mode.
    Write(dir / "target", "t");
    chmod((dir / "target").c_str(), 0444);
    fs::create_symlink(dir / "target", dir / "link");
    EXPECT_EQ(DeleteFileForce(dir / "link"), 0);
    // chmod follows links, so a deletion that first changed the mode through the link would show
    // here as something other than 0444.
    struct stat st {};
    ASSERT_EQ(stat((dir / "target").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST(CopyFile, CopiesAndReplacesButNeverOntoItself) {
    TempDir dir;
    std::string big(200000, '\0');
    // The pattern repeats only every 256 bytes (index 37 gives 259, stored as 3), so lost or
    // shifted data shows up in the comparison.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    Write(dir / "src", big);
    Write(dir / "dst", std::string(300000, 'z'));  // longer: must be cut to the source's size
    EXPECT_EQ(CopyFile(dir / "src", dir / "dst"), 0);
    EXPECT_EQ(Read(dir / "dst"), big);

    EXPECT_EQ(CopyFile(dir / "src", dir / "src"), EINVAL);
    // A hard link is the same file under another name, so comparing paths would not catch it.
    // Truncating the destination would empty the source too, which is why the source is read back
    // afterwards.
    fs::create_hard_link(dir / "src", dir / "alias");
    EXPECT_EQ(CopyFile(dir / "src", dir / "alias"), EINVAL);
    EXPECT_EQ(Read(dir / "src"), big);

    EXPECT_EQ(CopyFile(dir / "none", dir / "out"), ENOENT);
    // A missing source must not leave an empty destination behind.
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_EQ(CopyFile(dir / "src", dir / "nofolder/out"), ENOENT);
}

TEST(Folders, WorkFolderIsCreatedUnderTheConfigHome) {
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    TempDir config;
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    EXPECT_EQ(WorkFolder(), config / "Quelm/Nivora");
    EXPECT_TRUE(DirectoryExists(config / "Quelm/Nivora"));

    TempDir home;
    setenv("HOME", home.path().c_str(), 1);
    // A relative config home is ignored, and the folder falls back to .config under HOME. That
    // call also creates .config, which the later write of user-dirs.dirs needs.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(WorkFolder(), home / ".config/Quelm/Nivora");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(DocumentsFolder(), home / "Documents");
    Write(home / ".config/user-dirs.dirs",
          "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_PICTURES_DIR=\"/srv/pics/\"\n");
    // The same call gave the default before the file existed, so the file must be looked up again
    // on each call.
    EXPECT_EQ(DocumentsFolder(), home / "Docs");
    EXPECT_EQ(PicturesFolder(), "/srv/pics");
    setenv("HOME", savedHome.c_str(), 1);
}

// Made 0700 from the first moment, parents included; one left open to others is closed.
TEST(Folders, TheWorkFolderIsPrivate) {
    TempDir config;
    const std::string folder = config / "Quelm/Nivora";
    ASSERT_EQ(MakePrivateFolder(folder), 0);
    struct stat st {};
    for (const std::string& f : {config / "Quelm", folder}) {
        ASSERT_EQ(stat(f.c_str(), &st), 0);
        // The mask takes in the setuid, setgid and sticky bits, so these must be clear as well.
        EXPECT_EQ(st.st_mode & 07777, 0700u) << f;
    }
    chmod(folder.c_str(), 0755);
    ASSERT_EQ(MakePrivateFolder(folder), 0);
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    Write(config / "file", "");
    EXPECT_EQ(MakePrivateFolder(config / "file"), ENOTDIR);
    int error = 0;
    EXPECT_EQ(AcquireSingleInstanceLockIn(config / "file", &error), LockResult::Error);
    EXPECT_EQ(error, ENOTDIR);
}

TEST(Folders, UserDirsLines) {
    const struct {
        const char* text;
        const char* expected;  // nullptr: not found
    } rows[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "/h/Documents"},
        {"# c\nXDG_DOCUMENTS_DIR=\"/abs/d/\"\r\n", "/abs/d"},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"", "/h"},
        {"XDG_DOCUMENTS_DIR=\"rel/d\"", nullptr},
        {"XDG_DOCUMENTS_DIR=$HOME/x", nullptr},
        {"XDG_PICTURES_DIR=\"$HOME/P\"", nullptr},
        {"XDG_DOCUMENTS_DIR=\"/a\"\nXDG_DOCUMENTS_DIR=\"/b\"", "/b"},
        {"", nullptr},
    };
    for (const auto& r : rows) {
        // With "/h" as home, "$HOME/Documents" becomes "/h/Documents". Relative or unquoted values
        // give nothing, and of two matching lines the later wins.
        const auto got = UserDirFromText(r.text, "XDG_DOCUMENTS_DIR", "/h");
        if (r.expected == nullptr) EXPECT_FALSE(got.has_value()) << r.text;
        else EXPECT_EQ(got.value_or("<none>"), r.expected) << r.text;
    }
}

}  // namespace
}  // namespace nivora::system
