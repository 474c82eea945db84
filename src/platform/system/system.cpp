#include "platform/system/system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/system/replacing_file.h"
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

}  // namespace

LockResult AcquireSingleInstanceLockIn(const std::string& folder, int* error) {
    const auto failed = [error](int e) {
        if (error != nullptr) *error = e;
        return LockResult::Error;
    };
    if (folder.empty()) return failed(ENOENT);
    const std::string path = LockFilePath(folder);
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return failed(errno);
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(fd);
        return err == EWOULDBLOCK ? LockResult::AlreadyHeld : failed(err);
    }
    if (g_lockFd < 0) g_lockFd = fd;  // further locks (tests) stay open as well
    return LockResult::Acquired;
}

LockResult AcquireSingleInstanceLock() { return AcquireSingleInstanceLockIn(WorkFolder()); }

std::string WorkFolderPath() {
    const std::string config = ConfigHome();
    return config.empty() ? std::string{} : config + "/Quelm/Nivora";
}

std::string WorkFolder() {
    const std::string folder = WorkFolderPath();
    return !folder.empty() && MakePrivateFolder(folder) == 0 ? folder : std::string{};
}

int MakePrivateFolder(const std::string& folder) {
    if (folder.empty()) return ENOENT;
    // Every missing component is made 0700 at once: one made with the umask's mode first
    // would stand open to other users until a chmod caught up.
    for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
        if (pos != folder.size() && folder[pos] != '/') continue;
        if (mkdir(folder.substr(0, pos).c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0) return errno;
    if (S_ISLNK(st.st_mode) && stat(folder.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    // Made wider by an earlier version or by hand: the frames in it are the user's alone.
    if ((st.st_mode & 077) != 0 && st.st_uid == geteuid() &&
        chmod(folder.c_str(), st.st_mode & 0700) != 0)
        return errno;
    return 0;
}

std::string LockFilePath(const std::string& folder) { return folder + "/Nivora.exe.lock"; }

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
    if (stat(destination.c_str(), &dst) == 0 && dst.st_dev == src.st_dev &&
        dst.st_ino == src.st_ino) {
        close(in);
        return EINVAL;
    }
    // A new file renamed over the destination: never written through a link, never left
    // half copied.
    ReplaceKind kind;
    kind.keepMode = true;
    kind.newMode = kUserMode;
    int err = 0;
    auto out = ReplacingFile::Open(destination, kind, &err);
    if (!out) {
        close(in);
        return err;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        if (n == 0) break;
        err = WriteAllTo(out->Descriptor(), buffer, static_cast<std::size_t>(n));
        if (err != 0) break;
    }
    close(in);
    if (err != 0) {
        out->Abandon();
        return err;
    }
    return out->Commit();
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) { return IsDirectory(path); }

}  // namespace nivora::system
