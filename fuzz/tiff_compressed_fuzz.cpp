// Fuzz target of compressed and multi-page TIFF: every page of the stack (at most a few)
// decoded through libtiff's codecs and the layout planner, as the viewer steps to it, with
// its display picture; and the first page's display rows through the import's reader.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "imagefile/display_bitmap.h"
#include "imagefile/frame_source.h"
#include "imagefile/tiff_format.h"
#include "imagefile/tiff_page_stack.h"
#include "imagefile/tiff_page_view.h"

namespace {

// The bytes the fuzzer gives stay alive for the call: a source that reads them in place.
class Borrowed final : public nivora::ByteSource {
  public:
    Borrowed(const std::uint8_t* data, std::size_t size) : inner_({data, size}) {}
    std::uint64_t Size() const override { return inner_.Size(); }
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> dst) const override {
        return inner_.ReadAt(offset, dst);
    }

  private:
    nivora::MemorySource inner_;
};

constexpr std::size_t kPagesTried = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nivora::MemorySource source({data, size});
    const std::vector<std::uint64_t> pages = nivora::TiffPageOffsets(source, 64);
    for (std::size_t i = 0; i < pages.size() && i < kPagesTried; ++i) {
        nivora::DisplayFacts facts;
        nivora::DecodeTiffForDisplay(nivora::TiffPageView(source, pages[i]), nullptr, facts);
    }
    nivora::TiffInfo info;
    if (nivora::ReadTiffInfo(source, info) != nivora::ReadStatus::Ok) return 0;
    // The record the import would make of the first page.
    nivora::ImageRecord record;
    const std::uint32_t bits = nivora::TiffSampleBits(info);
    if (info.width == 0 || info.height == 0 || info.width > 65535 || info.height > 65535 ||
        (bits != 8 && bits != 12 && bits != 16))
        return 0;
    record.width = static_cast<std::uint16_t>(info.width);
    record.height = static_cast<std::uint16_t>(info.height);
    record.isColour = info.photometric == 2 ? 1 : 0;
    record.bitsPerSample = bits;
    record.binData = bits == 16 ? 1 : 0;
    record.validBits = bits == 16 ? 12 : bits;
    std::unique_ptr<nivora::TiffPageStack> stack =
        nivora::OpenTiffPageStack(std::make_unique<Borrowed>(data, size), record);
    if (!stack) return 0;
    for (std::size_t i = 0; i < stack->FrameCount() && i < kPagesTried; ++i) {
        nivora::PixelBuffer samples;
        if (stack->ReadFrame(i, samples) != nivora::ReadStatus::Ok) continue;
        nivora::DisplayImage picture;
        nivora::FramePicture(record, samples, picture);
    }
    return 0;
}
