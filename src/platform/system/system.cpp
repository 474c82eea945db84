/*
 * Wraps POSIX file calls and reports failures as errno values, a LockResult or an empty string.
 * Folder lookups start from ConfigHome and HomeFolder; WorkFolder also creates its folder, and the
 * single-instance lock is taken inside it. The only state kept is the lock's descriptor.
 */
#include "platform/system/system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "platform/system/user_dirs.h"

namespace nivora::system {

namespace {

// The descriptor that holds the single-instance lock; never closed, so the lock lasts as
// long as the process.
int g_lockFd = -1;

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An entry in user-dirs.dirs wins; when the file or the entry is missing, the fallback name under
// the home folder is used. The result is not checked for existence.
std::string UserDir(std::string_view key, std::string_view fallbackName) {
    const std::string home = HomeFolder();
    const std::string config = ConfigHome();
    if (!config.empty()) {
        std::ifstream in(config + "/user-dirs.dirs", std::ios::binary);
        if (in) {
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            if (auto dir = UserDirFromText(text, key, home)) return *dir;
        }
    }
    return home.empty() ? std::string{} : home + "/" + std::string(fallbackName);
}

// write may accept only part of the data: if 100 of 300 bytes go out, the loop continues with the
// remaining 200. Returns 0 or an errno value.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

LockResult AcquireSingleInstanceLockIn(const std::string& folder) {
    if (folder.empty()) return LockResult::Error;
    const std::string path = folder + "/Nivora.exe.lock";
    // O_CLOEXEC keeps programs started later from inheriting the descriptor and with it the lock.
    // O_NOFOLLOW makes a symbolic link at this name an error.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return LockResult::Error;
    // flock belongs to the open file, not to the process, so a second call for the same folder in
    // this process also gets AlreadyHeld.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int err = errno;
        close(fd);
        return err == EWOULDBLOCK ? LockResult::AlreadyHeld : LockResult::Error;
    }
    if (g_lockFd < 0) g_lockFd = fd;  // further locks (tests) stay open as well
    return LockResult::Acquired;
}

LockResult AcquireSingleInstanceLock() { return AcquireSingleInstanceLockIn(WorkFolder()); }

std::string WorkFolder() {
    const std::string config = ConfigHome();
    if (config.empty()) return {};
    const std::string folder = config + "/Quelm/Nivora";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The folder itself is tested rather than ec, so one that already existed counts as success.
    return IsDirectory(folder) ? folder : std::string{};
}

std::string DocumentsFolder() { return UserDir("XDG_DOCUMENTS_DIR", "Documents"); }
std::string PicturesFolder() { return UserDir("XDG_PICTURES_DIR", "Pictures"); }

int DeleteFileForce(const std::string& path) {
    struct stat st {};
    // lstat looks at a link itself, and unlink then removes the link and leaves its target alone.
    if (lstat(path.c_str(), &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    // Only a regular file gets its mode changed: chmod would follow a link to its target.
    if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0)
        chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
    return unlink(path.c_str()) == 0 ? 0 : errno;
}

int CopyFile(const std::string& source, const std::string& destination) {
    const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    struct stat src {};
    if (fstat(in, &src) != 0 || !S_ISREG(src.st_mode)) {
        const int err = S_ISREG(src.st_mode) ? errno : EINVAL;
        close(in);
        return err;
    }
    // Copying a file onto itself would truncate it before reading it.
    struct stat dst {};
    // Comparing device and inode also catches hard links and symbolic links to the source. A
    // failing stat usually just means that there is no destination yet.
    if (stat(destination.c_str(), &dst) == 0 && dst.st_dev == src.st_dev &&
        dst.st_ino == src.st_ino) {
        close(in);
        return EINVAL;
    }
    // The mode, reduced by the umask, applies only to a new file; an existing destination keeps
    // its own.
    const int out = open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        const int err = errno;
        close(in);
        return err;
    }
    int err = 0;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        if (n == 0) break;
        err = WriteAll(out, buffer, static_cast<std::size_t>(n));
        if (err != 0) break;
    }
    close(in);
    // Some file systems report a failed write only at close. An earlier error is kept, as it came
    // first.
    if (close(out) != 0 && err == 0) err = errno;
    return err;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) { return IsDirectory(path); }

}  // namespace nivora::system
