#pragma once
// A fresh folder below the temporary folder for one test. It goes with everything in it when
// the object goes, also what a test made unreadable or unwritable on the way.
//   TempFolder dir("nivora_work");  ASSERT_TRUE(dir.ok());  Write(dir / "a.ini", ...);
// TestNamedFolder gives a folder named after the running test instead, which a failed test
// can leave behind for a look.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace nivora::testing_support {

class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix = "nivora") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        if (path_.empty()) return;
        namespace fs = std::filesystem;
        std::error_code ec;
        // Each folder is opened again before the walk goes into it, so its own rights are
        // restored first.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_symlink(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
            ec.clear();
        }
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// gtest's temporary folder / prefix + the running test's name, emptied of what an earlier
// run left there; not created, and removed by the test itself.
inline std::filesystem::path TestNamedFolder(const std::string& prefix) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process number too: the same test may run at once in another build on the machine.
    std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) /
        (prefix + (test != nullptr ? test->name() : "") + "_" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return folder;
}

}  // namespace nivora::testing_support
