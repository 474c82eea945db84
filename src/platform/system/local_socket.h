#pragma once
// A private local socket between two processes of the same user: a Unix stream socket whose
// file only its owner may open (mode 0600), and whose every peer is checked to run as this
// process's user (SO_PEERCRED) on both sides. One message per connection: the client sends
// its bytes and ends its side, the server answers with a short reply.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nivora::system {

// Messages longer than this are refused unread.
inline constexpr std::size_t kLocalMessageLimit = 1 << 20;

class LocalListener {
  public:
    LocalListener() = default;
    ~LocalListener();
    LocalListener(LocalListener&& other) noexcept;
    LocalListener& operator=(LocalListener&& other) noexcept;
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    // Listens at `path`, replacing whatever socket file is there: call it only while holding
    // the lock that says no other listener lives. Empty on failure.
    static std::optional<LocalListener> Listen(const std::string& path);

    // Takes one waiting connection, if any, without waiting for one: reads its message
    // (waiting at most `readMilliseconds` for the rest of it), answers `reply` and closes it.
    // A peer of another user, an overlong or unfinished message is dropped unanswered.
    // Empty when no connection with a message was waiting.
    std::optional<std::string> TakeMessage(std::string_view reply, int readMilliseconds = 1000);

    bool IsListening() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    int dirFd_ = -1;  // the socket's folder, for the unlink at the end
    std::string name_;
    // The socket file made, so that the end removes only that one and not a later
    // listener's file of the same name.
    unsigned long long device_ = 0, inode_ = 0;
};

// Sends `message` to the listener at `path` and returns its reply; empty when nobody
// listens there, the listener runs as another user, or no reply came within
// `replyMilliseconds`.
std::optional<std::string> SendLocalMessage(const std::string& path, std::string_view message,
                                            int replyMilliseconds = 5000);

}  // namespace nivora::system
