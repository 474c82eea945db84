#pragma once
// A folder on a small file system of its own, filled to the last block: every write into it
// fails with ENOSPC, as on a full disk. Mounted in a mount namespace the test process makes
// for itself, so no other process sees it and nothing stays mounted if the test dies. Needs
// the right to make one (root); otherwise ok() is false and reason() says why.
//   FullFolder full;  if (!full.ok()) GTEST_SKIP() << full.reason();
//   full.Put("old.csv", "kept");  full.Fill();  ... write into full.path() ...
#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace nivora::harness {

class FullFolder {
  public:
    FullFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nivora_full_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            reason_ = Failed("mkdtemp");
            return;
        }
        path_ = pattern;
        static const std::string isolated = [] {
            if (::unshare(CLONE_NEWNS) != 0) return Failed("unshare(CLONE_NEWNS)");
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return Failed("making / private");
            return std::string();
        }();
        reason_ = isolated;
        if (reason_.empty() &&
            ::mount("nivora-full", path_.c_str(), "tmpfs", 0, "size=64k,mode=700") != 0)
            reason_ = Failed("mounting a tmpfs");
        mounted_ = reason_.empty();
    }
    ~FullFolder() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        if (!path_.empty()) ::rmdir(path_.c_str());
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    bool ok() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // A file made before the disk is full, to see that a failed write leaves it whole.
    void Put(const std::string& name, const std::string& bytes) {
        std::ofstream(*this / name, std::ios::binary) << bytes;
    }
    // Takes every free block.
    void Fill() {
        const int fd = ::open((*this / ".filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const std::vector<char> block(4096, 'f');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {}
        if (fd >= 0) ::close(fd);
    }
    // The names in the folder but the filler.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_))
            if (e.path().filename() != ".filler") names.push_back(e.path().filename().string());
        return names;
    }

  private:
    static std::string Failed(const char* what) {
        return std::string(what) + ": " + std::strerror(errno);
    }
    std::string path_;
    std::string reason_;
    bool mounted_ = false;
};

}  // namespace nivora::harness
