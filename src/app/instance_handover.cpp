/*
 * Carries file paths from a second start to the running instance over a local socket. The sender
 * makes its paths absolute, packs them into one message and retries until it gets an answer or the
 * wait runs out. The receiver must have started listening before Take can return anything; each
 * Take then unpacks at most one well-formed message. Both sides build the socket path from the
 * lock folder, so they must be given the same one.
 */
#include "app/instance_handover.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace nivora {
namespace {

constexpr std::string_view kHeader = "NIVORA-OPEN 1\n";
constexpr std::string_view kReply = "OK\n";
// With the 100 ms pause between tries this allows about 30 attempts when each fails at once.
constexpr int kListenWaitMilliseconds = 3000;
constexpr int kRetryMilliseconds = 100;

}  // namespace

std::string HandoverSocketPath(const std::string& lockFolder) {
    return lockFolder + "/Nivora.exe.sock";
}

std::string EncodeHandover(const std::vector<std::string>& paths) {
    std::string message(kHeader);
    for (const std::string& path : paths) {
        message += path;
        message += '\0';
    }
    return message;
}

std::optional<std::vector<std::string>> DecodeHandover(std::string_view message) {
    if (message.substr(0, kHeader.size()) != kHeader) return std::nullopt;
    message.remove_prefix(kHeader.size());
    std::vector<std::string> paths;
    while (!message.empty()) {
        const std::size_t end = message.find('\0');
        // One empty or unterminated path refuses the whole message, so no partial list is
        // returned.
        if (end == std::string_view::npos || end == 0) return std::nullopt;
        paths.emplace_back(message.substr(0, end));
        // Skips the NUL too: "/a\0/b\0" has end 2, loses three characters and leaves "/b\0".
        message.remove_prefix(end + 1);
    }
    if (paths.empty()) return std::nullopt;
    return paths;
}

std::vector<std::string> AbsolutePaths(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const std::string& path : paths) {
        std::error_code ec;
        // Lexical only: the file is opened by the name the user gave, links and all.
        const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
        // A path that cannot be made absolute is sent as given, keeping the count and order.
        out.push_back(ec ? path : absolute.string());
    }
    return out;
}

bool HandOverFiles(const std::string& lockFolder, const std::vector<std::string>& paths) {
    if (paths.empty()) return false;
    const std::string socket = HandoverSocketPath(lockFolder);
    const std::string message = EncodeHandover(AbsolutePaths(paths));
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kListenWaitMilliseconds);
    for (;;) {
        const std::optional<std::string> reply = system::SendLocalMessage(socket, message);
        // Only a missing reply is retried; a different one fails at once.
        if (reply) return *reply == kReply;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMilliseconds));
    }
}

bool HandoverReceiver::Start(const std::string& lockFolder) {
    listener_ = system::LocalListener::Listen(HandoverSocketPath(lockFolder));
    return listener_.has_value();
}

std::optional<std::vector<std::string>> HandoverReceiver::Take() {
    if (!listener_) return std::nullopt;
    for (;;) {
        const std::optional<std::string> message = listener_->TakeMessage(kReply);
        if (!message) return std::nullopt;
        // A message of another shape is no hand-over; the next waiting one may be.
        if (std::optional<std::vector<std::string>> paths = DecodeHandover(*message)) return paths;
    }
}

}  // namespace nivora
