#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "settings/app_settings.h"

namespace nivora {
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

SettingsWriteHook& WriteHook() {
    static SettingsWriteHook hook;
    return hook;
}

long WriteChunk(int fd, const char* data, std::size_t size) {
    if (WriteHook()) return WriteHook()(fd, data, size);
    return static_cast<long>(::write(fd, data, size));
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = WriteChunk(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file a write replaces: the target of a symbolic link, so that a linked settings file
// stays linked.
std::string ReplacedFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string resolved = real;
            std::free(real);
            return resolved;
        }
    }
    return path;
}

// The temporary file a write makes beside the file it replaces.
std::string TemporaryFileOf(const std::string& target) { return target + ".new"; }

}  // namespace

bool IsReadOnlySettingsFile(const std::string& path) {
    const std::string target = ReplacedFile(path);
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    // No write bit at all is the read-only mark; the check also holds for root, whom
    // access() would let write anything.
    return (st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0;
}

void RemoveLeftoverSettingsWrite(const std::string& path) {
    if (path.empty()) return;
    const std::string temp = TemporaryFileOf(ReplacedFile(path));
    struct stat st {};
    if (::lstat(temp.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(temp.c_str());
}

std::size_t CountCharacters(const std::string& text, std::size_t from, std::size_t to) {
    if (to > text.size()) to = text.size();
    std::size_t n = 0;
    for (std::size_t i = from; i < to; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Continuation bytes belong to the character before them.
        if ((b & 0xC0) != 0x80 || i == from) ++n;
    }
    return n;
}

SettingsReadStatus ReadSettingsText(const std::string& path, std::string& text) {
    text.clear();
    if (path.empty()) return SettingsReadStatus::kCannotOpen;
    // Non-blocking so that a pipe or device in the file's place cannot hang the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return SettingsReadStatus::kCannotOpen;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return SettingsReadStatus::kCannotOpen;
    }
    // Each character takes at most four bytes plus a carriage return; anything beyond that
    // is over the limit whatever it holds, so reading never grows without bound.
    const std::size_t byteCap = kSettingsTextLimit * 5 + 3;
    std::string raw;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return SettingsReadStatus::kCannotOpen;
        }
        if (n == 0) break;
        raw.append(buf, static_cast<std::size_t>(n));
        if (raw.size() > byteCap) {
            ::close(fd);
            return SettingsReadStatus::kTooLong;
        }
    }
    ::close(fd);

    std::size_t start = raw.compare(0, 3, kBom) == 0 ? 3 : 0;
    text.reserve(raw.size());
    for (std::size_t i = start; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text += raw[i];
    }
    const std::size_t chars = CountCharacters(text);
    if (chars < 2) {
        text.clear();
        return SettingsReadStatus::kTooShort;
    }
    if (chars > kSettingsTextLimit) {
        text.clear();
        return SettingsReadStatus::kTooLong;
    }
    return SettingsReadStatus::kOk;
}

bool WriteSettingsText(const std::string& path, const std::string& text) {
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    const std::string target = ReplacedFile(path);
    struct stat old {};
    const bool hadFile = ::stat(target.c_str(), &old) == 0;
    if (hadFile && S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        return false;
    }
    // Opening the file itself for writing would fail here; the rename must not get round it.
    if (hadFile && IsReadOnlySettingsFile(target)) {
        errno = EACCES;
        return false;
    }

    std::string bytes = kBom;
    bytes.reserve(text.size() + text.size() / 16 + 8);
    for (char c : text) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }

    const std::string temp = TemporaryFileOf(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                          hadFile ? (old.st_mode & 0777) : 0644);
    if (fd < 0) return false;
    if (hadFile) ::fchmod(fd, old.st_mode & 0777);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        errno = error;
        return false;
    }
    // Make the rename itself durable.
    const std::size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void SetSettingsWriteHook(SettingsWriteHook hook) { WriteHook() = std::move(hook); }

}  // namespace nivora
