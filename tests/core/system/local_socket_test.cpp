// The private local socket: a message and its reply between two processes, the socket file
// only its owner can open, and peers of another user refused on both sides.
#include "platform/system/local_socket.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/app/temp_folder.h"
#include "core/app/unprivileged.h"

namespace nivora::system {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct TempDir : testing_support::TempFolder {
    TempDir() : TempFolder("nivora-sock") {}
};

// Waits up to five seconds for a message at the listener.
std::optional<std::string> AwaitMessage(LocalListener& listener, std::string_view reply) {
    for (int i = 0; i < 500; ++i) {
        if (std::optional<std::string> m = listener.TakeMessage(reply)) return m;
        std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
}

// Sends from a child process; its exit status is 0 when `reply` came back.
pid_t SendFromChild(const std::string& path, const std::string& message, const std::string& reply) {
    const pid_t pid = fork();
    if (pid == 0) {
        const std::optional<std::string> got = SendLocalMessage(path, message, 5000);
        _exit(got && *got == reply ? 0 : 1);
    }
    return pid;
}

int ExitStatus(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LocalSocket, MessageAndReplyThroughAPrivateFileInADeepFolder) {
    TempDir dir;
    // Longer than a socket address can hold.
    const fs::path folder = fs::path(dir.path()) / std::string(60, 'a') / std::string(60, 'b');
    fs::create_directories(folder);
    const std::string path = (folder / "Nivora.exe.sock").string();
    ASSERT_GT(path.size(), 108u);
    std::optional<LocalListener> listener = LocalListener::Listen(path);
    ASSERT_TRUE(listener);
    struct stat st {};
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(listener->TakeMessage("OK"));  // nobody waiting: at once, nothing

    const std::string message("two\0paths\0", 10);
    const pid_t child = SendFromChild(path, message, "OK");
    EXPECT_EQ(AwaitMessage(*listener, "OK"), message);
    EXPECT_EQ(ExitStatus(child), 0);

    listener.reset();
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));  // removed with the listener
    EXPECT_FALSE(SendLocalMessage(path, "x", 200));      // nobody listens any more
}

TEST(LocalSocket, AStaleSocketIsReplacedButNoOtherFile) {
    TempDir dir;
    const std::string path = dir / "s.sock";
    { std::optional<LocalListener> first = LocalListener::Listen(path); }
    {
        // A socket left by a process that died without cleaning up.
        std::optional<LocalListener> stale = LocalListener::Listen(path);
        ASSERT_TRUE(stale);
        std::optional<LocalListener> next = LocalListener::Listen(path);
        ASSERT_TRUE(next);
        stale.reset();  // the old one's clean-up must not remove the new socket
        const pid_t child = SendFromChild(path, "still here", "OK");
        EXPECT_EQ(AwaitMessage(*next, "OK"), "still here");
        EXPECT_EQ(ExitStatus(child), 0);
    }
    const std::string file = dir / "data.bin";
    std::ofstream(file) << "keep";
    EXPECT_FALSE(LocalListener::Listen(file));
    std::ifstream in(file);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "keep");
}

TEST(LocalSocket, PeersOfAnotherUserAreRefusedBothWays) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a second user";
    TempDir dir;
    const std::string path = dir / "s.sock";
    std::optional<LocalListener> listener = LocalListener::Listen(path);
    ASSERT_TRUE(listener);
    // The file's mode keeps another user out...
    EXPECT_EQ(testing_support::RunUnprivileged([&] {
                  return SendLocalMessage(path, "hi", 500) ? "sent through a 0600 socket" : "";
              }),
              "");
    // ...and where it would not, the peer check does: the message is dropped unanswered.
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    EXPECT_EQ(testing_support::RunUnprivileged([&] {
                  return SendLocalMessage(path, "hi", 500) ? "another user was answered" : "";
              }),
              "");
    EXPECT_FALSE(listener->TakeMessage("OK"));

    // A listener of another user is not sent anything either.
    const fs::path theirs = fs::path(dir.path()) / "theirs";
    fs::create_directory(theirs);
    testing_support::HandOver(theirs.string());
    const std::string theirPath = (theirs / "s.sock").string();
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        std::optional<LocalListener> l = LocalListener::Listen(theirPath);
        if (!l) _exit(3);
        chmod(theirPath.c_str(), 0666);
        for (int i = 0; i < 100; ++i) {
            if (l->TakeMessage("OK", 200)) _exit(4);
            std::this_thread::sleep_for(10ms);
        }
        _exit(0);
    }
    bool sent = false;
    for (int i = 0; i < 100 && !fs::exists(fs::symlink_status(theirPath)); ++i)
        std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(50ms);
    sent = SendLocalMessage(theirPath, "secret", 500).has_value();
    EXPECT_FALSE(sent);
    EXPECT_EQ(ExitStatus(pid), 0);  // and it never read the message
}

}  // namespace
}  // namespace nivora::system
