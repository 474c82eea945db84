// Fuzz target of the BMP reader: headers, the depth readers and the colour test over bytes
// in memory, as the conversion to the display bitmap runs them.
#include <cstddef>
#include <cstdint>

#include "imagefile/bmp_format.h"
#include "imagefile/display_bitmap.h"

#include <vector>

namespace {

// Checks that every row comes once, inside the picture, after Begin.
class CheckedRows final : public nivora::DisplayRowSink {
public:
    bool Begin(std::uint32_t width, std::uint32_t height) override {
        if (begun_ || width == 0 || height == 0) __builtin_trap();
        begun_ = true;
        width_ = width;
        seen_.assign(height, false);
        return true;
    }
    bool Rows(std::uint32_t first, std::uint32_t count, const std::uint8_t* bgr) override {
        if (!begun_ || first >= seen_.size() || count > seen_.size() - first) __builtin_trap();
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < 3ull * width_ * count; ++i) sum += bgr[i];  // readable
        sum_ += sum;
        for (std::uint32_t r = first; r < first + count; ++r) {
            if (seen_[r]) __builtin_trap();
            seen_[r] = true;
        }
        return true;
    }
    void CheckComplete() const {
        for (const bool s : seen_) {
            if (!s) __builtin_trap();
        }
    }

private:
    bool begun_ = false;
    std::uint32_t width_ = 0;
    std::vector<bool> seen_;
    std::uint64_t sum_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nivora::MemorySource source({data, size});
    nivora::BmpHeaders headers;
    nivora::ReadBmpHeaders(source, headers);
    CheckedRows rows;
    nivora::DisplayFacts facts;
    if (nivora::DecodeBmpForDisplay(source, &rows, facts) == nivora::ConvertResult::Success) rows.CheckComplete();
    return 0;
}
