/*
 * New contents go into a fresh file in the target's own folder, and a rename then puts it in the
 * target's place; staying in one folder keeps both names on one file system, which rename needs.
 * ReplacingFile::Open settles the target, mode and temporary name, the caller writes through the
 * descriptor, and Commit or Abandon finishes the object. ReplaceFileContents runs that whole
 * sequence for bytes already in memory.
 */
#include "platform/system/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace nivora::system {
namespace {

// "a/b.raw" gives "a", "/b.raw" gives "/" and a bare "b.raw" gives ".", so appending "/" and a
// name always yields a path in the same folder.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The umask from /proc: umask(2) can only read it by changing it, for every thread at once.
mode_t UserFileMode() {
    // Read once, on the first call; a umask changed later in the process is not noticed.
    static const mode_t mask = [] {
        if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
            char line[256];
            unsigned value = 0;
            bool found = false;
            while (!found && std::fgets(line, sizeof line, f) != nullptr)
                found = std::sscanf(line, "Umask: %o", &value) == 1;
            std::fclose(f);
            if (found) return static_cast<mode_t>(value);
        }
        // Reached only when /proc gave no value: the mask is swapped and put straight back.
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    // With a umask of 022 this gives 0644.
    return 0666 & ~mask;
}

namespace {

std::string Resolved(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;  // a dangling link is replaced itself
    std::string resolved = real;
    std::free(real);
    return resolved;
}

// The file stays 0600 while it is being filled; Commit gives it its final mode.
int OpenNew(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// A rename changes the folder's entries, so the folder needs its own fsync to keep it through a
// crash. Failure is not reported, as the new file already has its name.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::unique_ptr<ReplacingFile> ReplacingFile::Open(const std::string& given,
                                                   const ReplaceKind& kind, int* error) {
    const auto fail = [error](int e) {
        if (error != nullptr) *error = e;
        errno = e;
        return nullptr;
    };
    if (given.empty()) return fail(ENOENT);
    const std::string target = kind.followLink ? Resolved(given) : given;
    struct stat old {};
    const bool had = ::lstat(target.c_str(), &old) == 0;
    // Renaming a file over a folder fails anyway; saying so before any byte is written saves
    // writing a whole frame for nothing.
    if (had && S_ISDIR(old.st_mode)) return fail(EISDIR);
    mode_t mode = kind.newMode == kUserMode ? UserFileMode() : kind.newMode;
    // The mask drops the file type bits: 0100640 becomes 0640.
    if (had && kind.keepMode && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;

    const std::string folder = FolderOf(target);
    std::string temp;
    int fd = -1;
    if (!kind.temporaryName.empty()) {
        temp = folder + "/" + kind.temporaryName;
        // Whatever is there is a leftover of ours or planted; a folder is not removed.
        if (::unlink(temp.c_str()) != 0 && errno != ENOENT && errno != EISDIR) return fail(errno);
        fd = OpenNew(temp);
        if (fd < 0) return fail(errno);
    } else {
        static thread_local std::minstd_rand random(std::random_device{}());
        static constexpr char kLetters[] =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            std::string suffix(6, 'x');
            // sizeof counts the closing NUL, so one is subtracted to draw from the 62 characters
            // alone.
            for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
            temp = folder + "/" + NameOf(target) + "." + suffix;
            fd = OpenNew(temp);
            // Only a name already taken is worth another draw; any other error would repeat.
            if (fd < 0 && errno != EEXIST) return fail(errno);
        }
        if (fd < 0) return fail(EEXIST);
    }
    return std::unique_ptr<ReplacingFile>(new ReplacingFile(target, temp, fd, mode, kind.durable));
}

ReplacingFile::~ReplacingFile() {
    if (!done_) Abandon();
}

void ReplacingFile::Abandon() {
    if (done_) return;
    const int saved = errno;
    done_ = true;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    errno = saved;
}

// The order matters: the mode is set before fsync so that it is synced too, and close comes before
// the rename because it can still report a failed write. Any error skips the rename, leaving the
// old target in place.
int ReplacingFile::Commit() {
    if (done_) return errno = EBADF;
    int error = 0;
    if (::fchmod(fd_, mode_) != 0) error = errno;
    if (error == 0 && durable_ && ::fsync(fd_) != 0) error = errno;
    const int fd = fd_;
    // Cleared before closing, so Abandon cannot close the same number again.
    fd_ = -1;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) error = errno;
    if (error != 0) {
        Abandon();
        return errno = error;
    }
    // From here the destructor leaves the temporary name alone.
    done_ = true;
    if (durable_) SyncFolder(FolderOf(target_));
    return 0;
}

int WriteAllTo(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing counts as EIO; retrying it could loop forever.
        if (n <= 0) return n < 0 ? errno : EIO;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int ReplaceFileContents(const std::string& target, std::string_view bytes,
                        const ReplaceKind& kind) {
    int error = 0;
    auto file = ReplacingFile::Open(target, kind, &error);
    if (!file) return errno = error;
    error = WriteAllTo(file->Descriptor(), bytes.data(), bytes.size());
    if (error != 0) {
        file->Abandon();
        return errno = error;
    }
    return file->Commit();
}

std::string ErrorText(int error) { return error == 0 ? std::string() : std::strerror(error); }

}  // namespace nivora::system
