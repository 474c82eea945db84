#pragma once
// A second start with files hands them to the running instance instead of refusing them: it
// sends them over a private local socket beside the single-instance lock, and the running
// instance opens them as if they had been dropped on its main window.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/local_socket.h"

namespace nivora {

// "Nivora.exe.sock" in the folder of the lock.
std::string HandoverSocketPath(const std::string& lockFolder);

// The message: a first line naming it, then each path ended by a NUL (a path may hold any
// other byte). Decoding refuses anything else.
std::string EncodeHandover(const std::vector<std::string>& paths);
std::optional<std::vector<std::string>> DecodeHandover(std::string_view message);

// Paths as the running instance must read them: relative ones made absolute against this
// process's current folder, which the running instance does not share.
std::vector<std::string> AbsolutePaths(const std::vector<std::string>& paths);

// Hands the paths to the instance listening in lockFolder; true once it confirmed them.
// A running instance that is still starting is given a few seconds to listen.
bool HandOverFiles(const std::string& lockFolder, const std::vector<std::string>& paths);

// The running instance's side; polled from the main window's timer.
class HandoverReceiver {
  public:
    // Listens beside the lock; call it only while holding the lock. False when the socket
    // cannot be made (a second start is then refused as before).
    bool Start(const std::string& lockFolder);
    // The paths of one waiting hand-over, if any; never waits for one to come.
    std::optional<std::vector<std::string>> Take();

  private:
    std::optional<system::LocalListener> listener_;
};

}  // namespace nivora
