/*
 * Every write goes straight to the descriptor of a temporary file, and the first failure sets ok_
 * to false for good, so later writes do nothing and Close abandons the file instead of committing
 * it. CopyFileBytes builds on this: several lanes read blocks of the source and write them at the
 * same offsets, and Close comes after the last of them.
 */
#include "imagefile/file_output.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

#include "imagefile/byte_source.h"
#include "platform/system/parallel_work.h"

namespace nivora {

std::unique_ptr<FileSink> FileSink::Create(const std::string& path,
                                           const system::ReplaceKind& kind) {
    auto file = system::ReplacingFile::Open(path, kind, nullptr);
    if (!file) return nullptr;
    return std::unique_ptr<FileSink>(new FileSink(std::move(file)));
}

// file_ is declared before fd_, so it already holds the file when the descriptor is taken from it.
// The descriptor is borrowed: this class never closes it itself.
FileSink::FileSink(std::unique_ptr<system::ReplacingFile> file)
    : file_(std::move(file)), fd_(file_->Descriptor()) {}

FileSink::~FileSink() = default;

// Writes all of `bytes`, at the file position (offset < 0) or at `offset`, going on after
// short writes and interruptions.
bool FileSink::WriteAll(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (ok_ && done < bytes.size()) {
        const std::uint8_t* from = bytes.data() + done;
        const std::size_t left = bytes.size() - done;
        const ssize_t n = offset < 0 ? ::write(fd_, from, left)
                                     : ::pwrite(fd_, from, left, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno and would keep the loop turning, so it counts as EIO.
        if (n <= 0) {
            Fail(n < 0 ? errno : EIO);
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return ok_;
}

void FileSink::Fail(int error) {
    int none = 0;
    // Only a 0 is replaced, so the first error stays: EIO followed by ENOSPC leaves EIO. It is
    // stored before ok_ falls, so a thread that sees ok_ false finds the error set.
    error_.compare_exchange_strong(none, error);
    ok_ = false;
}

bool FileSink::Write(std::span<const std::uint8_t> bytes) { return WriteAll(-1, bytes); }

bool FileSink::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    return WriteAll(static_cast<std::int64_t>(offset), bytes);
}

bool FileSink::Close() {
    if (fd_ >= 0) {
        // Marks the sink as closed: a second Close commits nothing and only reports the same
        // result again.
        fd_ = -1;
        if (!ok_) file_->Abandon();
        else if (const int error = file_->Commit(); error != 0) Fail(error);
    }
    if (!ok_) errno = error_;
    return ok_;
}

bool CopyFileBytes(const std::string& from, const std::string& to, int* writeError) {
    auto source = FileSource::Open(from);
    if (!source) return false;
    auto sink = FileSink::Create(to);
    if (!sink) {
        if (writeError != nullptr) *writeError = errno;
        return false;
    }
    const std::uint64_t size = source->Size();
    // Blocks copied side by side; the copy is as long as the source was when opened.
    const std::size_t block = std::size_t{4} << 20;
    // Rounded up: 9 MiB give 3 blocks, the last of 1 MiB, and an empty source gives none.
    const std::size_t blocks = static_cast<std::size_t>((size + block - 1) / block);
    // One buffer a lane, so blocks copied at the same time never share memory.
    std::vector<std::vector<std::uint8_t>> buffers(
        system::ParallelLanes(system::kMemoryBoundLanes));
    std::atomic<bool> ok{true};
    system::ParallelForEach(
        blocks, system::kMemoryBoundLanes, [&](std::size_t b, std::size_t lane) {
            const std::uint64_t at = std::uint64_t{b} * block;
            std::vector<std::uint8_t>& buffer = buffers[lane];
            buffer.resize(static_cast<std::size_t>(std::min<std::uint64_t>(block, size - at)));
            if (source->ReadAt(at, buffer) < buffer.size() || !sink->WriteAt(at, buffer))
                ok = false;
        });
    const bool closed = sink->Close();
    if (!closed && writeError != nullptr) *writeError = sink->Error();
    return closed && ok;
}

}  // namespace nivora
