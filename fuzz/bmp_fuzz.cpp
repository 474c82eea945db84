// Fuzz target of the BMP reader: headers, the depth readers and the colour test over bytes
// in memory, as the conversion to the display bitmap runs them, then the file routes of the
// import (fuzz_files.h).
#include <cstddef>
#include <cstdint>

#include "fuzz_files.h"
#include "imagefile/bmp_format.h"
#include "imagefile/display_bitmap.h"

#include <mutex>
#include <vector>

#include "platform/system/parallel_work.h"

namespace {

// Checks that every row comes once, inside the picture, after Begin, one block at a time.
class CheckedRows final : public nivora::DisplayRowSink {
  public:
    bool Begin(std::uint32_t width, std::uint32_t height) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (begun_ || width == 0 || height == 0) __builtin_trap();
        begun_ = true;
        width_ = width;
        seen_.assign(height, false);
        blocks_.resize(nivora::system::ParallelLanes(nivora::system::kMemoryBoundLanes));
        pending_.assign(nivora::system::ParallelLanes(nivora::system::kMemoryBoundLanes), false);
        return true;
    }
    nivora::RowBlock Reserve(std::uint32_t first, std::uint32_t count, std::size_t lane) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!begun_ || lane >= blocks_.size() || pending_[lane] || first >= seen_.size() ||
            count > seen_.size() - first)
            __builtin_trap();
        for (std::uint32_t r = first; r < first + count; ++r) {
            if (seen_[r]) __builtin_trap();
            seen_[r] = true;
        }
        pending_[lane] = true;
        blocks_[lane].assign(3ull * width_ * count, 0);
        return {blocks_[lane].data(), static_cast<std::ptrdiff_t>(3ull * width_)};
    }
    bool Commit(std::size_t lane) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (lane >= pending_.size() || !pending_[lane]) __builtin_trap();
        pending_[lane] = false;
        return true;
    }
    void CheckComplete() const {
        for (const bool s : seen_) {
            if (!s) __builtin_trap();
        }
    }

  private:
    std::mutex mutex_;
    bool begun_ = false;
    std::uint32_t width_ = 0;
    std::vector<bool> seen_;
    std::vector<std::vector<std::uint8_t>> blocks_;
    std::vector<bool> pending_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nivora::MemorySource source({data, size});
    nivora::BmpHeaders headers;
    nivora::ReadBmpHeaders(source, headers);
    CheckedRows rows;
    nivora::DisplayFacts facts;
    if (nivora::DecodeBmpForDisplay(source, &rows, facts) == nivora::ConvertResult::Success)
        rows.CheckComplete();
    nivora::fuzz::RunBmpFiles(data, size);
    return 0;
}
