/*
 * The handler writes each signal's number as one byte into a non-blocking pipe, and
 * TakeTerminationSignal reads it back in ordinary code. InstallTerminationSignals comes first, as
 * it makes the pipe and returns the end to watch. The first number taken is kept, so
 * EndByTakenTerminationSignal can finish the process with it.
 */
#include "platform/system/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace nivora::system {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_pipe[2] = {-1, -1};
bool g_routed[3] = {false, false, false};
int g_taken = 0;

extern "C" void NoteTerminationSignal(int signal) {
    // The handler may interrupt code that is about to read errno, so write must not change it.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal for the loop; losing this one loses nothing.
    [[maybe_unused]] const ssize_t n = write(g_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

int InstallTerminationSignals() {
    if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return -1;
    }
    for (int i = 0; i < 3; ++i) {
        struct sigaction old {};
        if (sigaction(kSignals[i], nullptr, &old) != 0) continue;
        // On a repeated call, a signal already routed here skips this test and is installed again.
        if (!g_routed[i] && old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = NoteTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        g_routed[i] = sigaction(kSignals[i], &action, nullptr) == 0;
    }
    return g_pipe[0];
}

void RemoveTerminationSignals() {
    for (int i = 0; i < 3; ++i) {
        if (!g_routed[i]) continue;
        std::signal(kSignals[i], SIG_DFL);
        g_routed[i] = false;
    }
}

int TakeTerminationSignal() {
    if (g_pipe[0] < 0) return 0;
    unsigned char byte = 0;
    for (;;) {
        const ssize_t n = read(g_pipe[0], &byte, 1);
        if (n == 1) break;
        if (n < 0 && errno == EINTR) continue;
        return 0;
    }
    if (g_taken == 0) g_taken = byte;
    return byte;
}

int TerminationSignalTaken() { return g_taken; }

void EndByTakenTerminationSignal() {
    if (g_taken == 0) return;
    // Without the default action back, raise would only put another byte in the pipe.
    std::signal(g_taken, SIG_DFL);
    std::raise(g_taken);
}

}  // namespace nivora::system
