// Signals noted in a pipe, never acted on in the handler.
#include "platform/system/termination_signals.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace nivora::system {
namespace {

// Runs `body` in a child process and returns its wait status.
template <class F>
int ChildStatus(F body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(TerminationSignals, AreNotedInOrderAndTheProcessGoesOn) {
    const int status = ChildStatus([] {
        if (InstallTerminationSignals() < 0) return 1;
        std::raise(SIGTERM);
        std::raise(SIGHUP);
        std::raise(SIGINT);
        if (TakeTerminationSignal() != SIGTERM) return 2;
        if (TakeTerminationSignal() != SIGHUP) return 3;
        if (TakeTerminationSignal() != SIGINT) return 4;
        return TakeTerminationSignal() == 0 ? 0 : 5;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TerminationSignals, AnInheritedIgnoreStaysIgnored) {
    const int status = ChildStatus([] {
        std::signal(SIGHUP, SIG_IGN);  // as nohup starts a program
        if (InstallTerminationSignals() < 0) return 1;
        std::raise(SIGHUP);
        return TakeTerminationSignal() == 0 ? 0 : 2;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// After the clean exit the process still ends by the signal it was sent; once the watch is
// gone a signal has its default effect again.
TEST(TerminationSignals, TheProcessEndsByTheTakenSignal) {
    const int taken = ChildStatus([] {
        InstallTerminationSignals();
        std::raise(SIGINT);
        TakeTerminationSignal();
        EndByTakenTerminationSignal();
        return 0;
    });
    EXPECT_TRUE(WIFSIGNALED(taken) && WTERMSIG(taken) == SIGINT) << taken;

    const int removed = ChildStatus([] {
        InstallTerminationSignals();
        RemoveTerminationSignals();
        EndByTakenTerminationSignal();  // nothing taken: returns
        std::raise(SIGTERM);
        return 0;
    });
    EXPECT_TRUE(WIFSIGNALED(removed) && WTERMSIG(removed) == SIGTERM) << removed;
}

}  // namespace
}  // namespace nivora::system
