#include "platform/system/local_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace nivora::system {
namespace {

struct Place {
    int dirFd = -1;
    std::string name;
};

// The folder is opened once and the socket named inside it: a work folder deep in a home
// folder may be longer than a socket address can hold.
std::optional<Place> PlaceOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 >= path.size()) return std::nullopt;
    const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    const int dirFd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return std::nullopt;
    return Place{dirFd, path.substr(slash + 1)};
}

bool AddressOf(const std::string& path, const Place& place, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::string text = path;
    if (text.size() >= sizeof address.sun_path)
        text = "/proc/self/fd/" + std::to_string(place.dirFd) + "/" + place.name;
    if (text.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, text.data(), text.size());
    return true;
}

bool PeerIsThisUser(int fd) {
    ucred peer{};
    socklen_t length = sizeof peer;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) return false;
    return length == sizeof peer && peer.uid == geteuid();
}

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads to the end of the peer's data; false on an error, a timeout or more than `limit`.
bool ReadAll(int fd, std::string& out, std::size_t limit, int milliseconds) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    char buffer[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, MillisecondsLeft(end));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (out.size() + static_cast<std::size_t>(n) > limit) return false;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

LocalListener::~LocalListener() {
    if (fd_ >= 0) {
        close(fd_);
        struct stat st {};
        if (fstatat(dirFd_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == device_ &&
            st.st_ino == inode_)
            unlinkat(dirFd_, name_.c_str(), 0);
    }
    if (dirFd_ >= 0) close(dirFd_);
}

LocalListener::LocalListener(LocalListener&& other) noexcept
    : fd_(other.fd_),
      dirFd_(other.dirFd_),
      name_(std::move(other.name_)),
      device_(other.device_),
      inode_(other.inode_) {
    other.fd_ = -1;
    other.dirFd_ = -1;
}

LocalListener& LocalListener::operator=(LocalListener&& other) noexcept {
    if (this != &other) {
        LocalListener gone(std::move(*this));
        fd_ = other.fd_;
        dirFd_ = other.dirFd_;
        name_ = std::move(other.name_);
        device_ = other.device_;
        inode_ = other.inode_;
        other.fd_ = -1;
        other.dirFd_ = -1;
    }
    return *this;
}

std::optional<LocalListener> LocalListener::Listen(const std::string& path) {
    std::optional<Place> place = PlaceOf(path);
    if (!place) return std::nullopt;
    LocalListener listener;
    listener.dirFd_ = place->dirFd;
    listener.name_ = place->name;
    sockaddr_un address{};
    if (!AddressOf(path, *place, address)) return std::nullopt;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    // Only a socket may be replaced: a file of that name that is no socket is not ours.
    struct stat st {};
    if (fstatat(place->dirFd, place->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISSOCK(st.st_mode) || unlinkat(place->dirFd, place->name.c_str(), 0) != 0) {
            close(fd);
            return std::nullopt;
        }
    }
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return std::nullopt;
    }
    listener.fd_ = fd;  // from here on the destructor removes the file
    if (fstatat(place->dirFd, place->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        listener.device_ = st.st_dev;
        listener.inode_ = st.st_ino;
    }
    if (fchmodat(place->dirFd, place->name.c_str(), S_IRUSR | S_IWUSR, 0) != 0 ||
        listen(fd, 16) != 0)
        return std::nullopt;
    return listener;
}

std::optional<std::string> LocalListener::TakeMessage(std::string_view reply,
                                                      int readMilliseconds) {
    if (fd_ < 0) return std::nullopt;
    for (;;) {
        const int connection = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return std::nullopt;  // none waiting (EAGAIN) or a failure: nothing to take
        }
        std::string message;
        const bool ok = PeerIsThisUser(connection) &&
                        ReadAll(connection, message, kLocalMessageLimit, readMilliseconds);
        if (ok) WriteAll(connection, reply);
        close(connection);
        if (ok) return message;
    }
}

std::optional<std::string> SendLocalMessage(const std::string& path, std::string_view message,
                                            int replyMilliseconds) {
    std::optional<Place> place = PlaceOf(path);
    if (!place) return std::nullopt;
    std::optional<std::string> reply;
    sockaddr_un address{};
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && AddressOf(path, *place, address) &&
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        PeerIsThisUser(fd) && WriteAll(fd, message) && shutdown(fd, SHUT_WR) == 0) {
        std::string answer;
        if (ReadAll(fd, answer, kLocalMessageLimit, replyMilliseconds)) reply = std::move(answer);
    }
    if (fd >= 0) close(fd);
    close(place->dirFd);
    return reply;
}

}  // namespace nivora::system
