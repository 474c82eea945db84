/*
 * Serves positioned reads from memory or from a regular file behind one interface. ReadAt clips
 * each request to the size known at construction and reports the bytes copied, and
 * ReadAtZeroFilled builds on it for callers that need a full buffer.
 */
#include "imagefile/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace nivora {

std::size_t ByteSource::ReadAtZeroFilled(std::uint64_t offset, std::span<std::uint8_t> dst) const {
    const std::size_t got = ReadAt(offset, dst);
    if (got < dst.size()) std::memset(dst.data() + got, 0, dst.size() - got);
    return got;
}

std::size_t MemorySource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> dst) const {
    // Also keeps the subtraction below from wrapping.
    if (offset >= bytes_.size()) return 0;
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(dst.size(), bytes_.size() - offset));
    // An empty span may carry a null pointer, which memcpy must not be given.
    if (n != 0) std::memcpy(dst.data(), bytes_.data() + offset, n);
    return n;
}

std::unique_ptr<FileSource> FileSource::Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    // Opening a directory read-only can succeed, so the type is checked on the open descriptor.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return std::unique_ptr<FileSource>(new FileSource(fd, static_cast<std::uint64_t>(st.st_size)));
}

FileSource::~FileSource() { ::close(fd_); }

std::size_t FileSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> dst) const {
    if (offset >= size_) return 0;
    std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(dst.size(), size_ - offset));
    std::size_t done = 0;
    // pread may return fewer bytes than asked, so it is repeated. It leaves the file position
    // alone, so reads do not disturb one another.
    while (done < want) {
        const ssize_t n =
            ::pread(fd_, dst.data() + done, want - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the file shrank or the device failed: what we have is all
        done += static_cast<std::size_t>(n);
    }
    return done;
}

}  // namespace nivora
