#pragma once
// Permission failures cannot be provoked as root, so tests that need them run their body in
// a child process that drops to the unprivileged "nobody" user first. The body returns an
// empty text on success, or what went wrong.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace nivora::testing_support {

// Gives `tree` to the user the body will run as.
inline void HandOver(const std::string& tree) {
    if (::geteuid() != 0) return;
    namespace fs = std::filesystem;
    (void)::chown(tree.c_str(), 65534, 65534);
    for (auto& e : fs::recursive_directory_iterator(tree))
        (void)::lchown(e.path().c_str(), 65534, 65534);
}

inline std::string RunUnprivileged(const std::function<std::string()>& body) {
    std::fflush(stdout);
    std::fflush(stderr);
    int pipes[2];
    if (::pipe(pipes) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(pipes[0]);
        std::string result;
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            result = "cannot drop to nobody";
        else result = body();
        (void)!::write(pipes[1], result.data(), result.size());
        ::close(pipes[1]);
        ::_exit(0);
    }
    ::close(pipes[1]);
    std::string result;
    char buf[512];
    ssize_t n;
    while ((n = ::read(pipes[0], buf, sizeof buf)) > 0)
        result.append(buf, static_cast<std::size_t>(n));
    ::close(pipes[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "child did not exit normally";
    return result;
}

}  // namespace nivora::testing_support
