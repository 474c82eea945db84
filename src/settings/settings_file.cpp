#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/system/replacing_file.h"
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

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool IsReadOnlySettingsFile(const std::string& path) {
    const std::string target = ReplacedFile(path);
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    // No write bit at all is the read-only mark; the check also holds for root, whom
    // access() would let write anything.
    return (st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0;
}

bool RemoveLeftoverSettingsWrite(const std::string& path, std::string* problem) {
    if (path.empty()) return true;
    const std::string temp = TemporaryFileOf(ReplacedFile(path));
    struct stat st {};
    if (::lstat(temp.c_str(), &st) != 0) return true;
    // A folder in its place would block every later write; only an empty one is ours to take.
    const int result = S_ISDIR(st.st_mode) ? ::rmdir(temp.c_str()) : ::unlink(temp.c_str());
    if (result == 0 || errno == ENOENT) return true;
    if (problem != nullptr)
        *problem = "Cannot remove " + temp + " (" + system::ErrorText(errno) +
                   "): the settings cannot be saved while it is there";
    return false;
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

    system::ReplaceKind kind;
    kind.followLink = true;
    kind.keepMode = true;
    kind.newMode = 0600;  // the settings live beside the private work files
    kind.durable = true;
    kind.temporaryName = FileNameOf(TemporaryFileOf(target));
    auto file = system::ReplacingFile::Open(target, kind, nullptr);
    if (!file) return false;
    if (!WriteAll(file->Descriptor(), bytes)) {
        file->Abandon();
        return false;
    }
    return file->Commit() == 0;
}

void SetSettingsWriteHook(SettingsWriteHook hook) { WriteHook() = std::move(hook); }

}  // namespace nivora
