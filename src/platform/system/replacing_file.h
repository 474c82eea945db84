#pragma once
// A file written under a temporary name beside its target and renamed over it only once it is
// whole: a failed or interrupted write never leaves a partial file under the target's name,
// and the old file stays as it was until then. The temporary file is always new
// (O_CREAT | O_EXCL | O_NOFOLLOW), so nothing planted under its name, a link least of all,
// is ever written through; the rename replaces whatever entry the target is, a link itself
// included, unless the kind says to follow it.
#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

namespace nivora::system {

struct ReplaceKind {
    // A link at the target is followed and the file it names replaced, so a linked file stays
    // linked; otherwise the link itself is replaced.
    bool followLink = false;
    // An existing file's permission bits carry over to its replacement.
    bool keepMode = false;
    // The mode of a new file; kUserMode: 0666 less the process's umask, as open(2) would give.
    mode_t newMode = 0600;
    // fsync before the rename (and of the folder after it): a crash or a full disk that only
    // shows at writeback cannot leave a short file under the target's name.
    bool durable = false;
    // The temporary file's name in the target's folder; empty: the target's name, "." and six
    // random characters, so a clean-up matching the target's name also takes what a crash
    // left of it.
    std::string temporaryName;
};

inline constexpr mode_t kUserMode = static_cast<mode_t>(-1);

// Work files: private to the user, never through a link, no fsync (they live for a session).
inline ReplaceKind WorkFileKind() { return {}; }
// Files the user named: the mode a new file gets from the umask, an existing one's kept, a
// link followed, on disk before they take the name.
inline ReplaceKind UserFileKind() { return {true, true, kUserMode, true, {}}; }

class ReplacingFile {
  public:
    // Null with *error set (an errno) when the temporary file cannot be made.
    static std::unique_ptr<ReplacingFile> Open(const std::string& target, const ReplaceKind& kind,
                                               int* error);
    // Removes the temporary file unless Commit succeeded.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    int Descriptor() const { return fd_; }
    const std::string& TemporaryPath() const { return temp_; }
    const std::string& Target() const { return target_; }

    // Closes, sets the mode and renames the file over the target. 0, or the errno of the
    // first step that failed; the temporary file is gone then and errno holds the same.
    int Commit();
    // Closes and removes the temporary file (errno is kept).
    void Abandon();

  private:
    ReplacingFile(std::string target, std::string temp, int fd, mode_t mode, bool durable)
        : target_(std::move(target)),
          temp_(std::move(temp)),
          fd_(fd),
          mode_(mode),
          durable_(durable) {}
    std::string target_;
    std::string temp_;
    int fd_;
    mode_t mode_;
    bool durable_;
    bool done_ = false;
};

// The whole of `bytes` as the file `target`. 0 or the errno of the failure (also in errno).
int ReplaceFileContents(const std::string& target, std::string_view bytes, const ReplaceKind& kind);

// Writes all of `size` bytes at the descriptor's position, going on after short writes and
// interruptions. 0 or the errno.
int WriteAllTo(int fd, const char* data, std::size_t size);

// 0666 less the process's umask: the mode open(2) gives a new file.
mode_t UserFileMode();

// The text of an errno as the system gives it ("No space left on device").
std::string ErrorText(int error);

}  // namespace nivora::system
