#include "imagefile/tiff_page_stack.h"

#include "imagefile/checked_alloc.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/sample_alignment.h"
#include "imagefile/sample_file.h"
#include "imagefile/tiff_format.h"
#include "imagefile/tiff_page_view.h"
#include "imagefile/tiff_pixels.h"
#include "imagefile/tiff_tags.h"

namespace nivora {
namespace {

// Pages a stack looks at, at most.
constexpr std::size_t kMaxPages = std::size_t{1} << 20;

// Size, depth and kind of a page, as the import judges them.
struct PageKind {
    std::uint32_t width = 0, height = 0, bits = 0;
    std::uint16_t photometric = 0;
    bool operator==(const PageKind&) const = default;
};

bool KindOf(const ByteSource& file, std::uint64_t directory, PageKind& kind) {
    TiffInfo info;
    if (ReadTiffInfo(TiffPageView(file, directory), info) != ReadStatus::Ok) return false;
    kind = {info.width, info.height, TiffSampleBits(info), info.photometric};
    return true;
}

}  // namespace

std::unique_ptr<TiffPageStack> OpenTiffPageStack(std::unique_ptr<ByteSource> file,
                                                 const ImageRecord& record) {
    if (!file) return nullptr;
    const std::vector<std::uint64_t> pages = TiffPageOffsets(*file, kMaxPages);
    if (pages.size() < 2) return nullptr;
    PageKind first;
    if (!KindOf(*file, pages[0], first)) return nullptr;
    std::unique_ptr<TiffPageStack> stack(new TiffPageStack(std::move(file), record));
    for (const std::uint64_t page : pages) {
        PageKind kind;
        if (KindOf(*stack->file_, page, kind) && kind == first) stack->pages_.push_back(page);
        else ++stack->leftOut_;
    }
    return stack;
}

std::unique_ptr<TiffPageStack> TiffPageStack::Open(const std::string& path,
                                                   const ImageRecord& record) {
    return OpenTiffPageStack(FileSource::Open(path), record);
}

ReadStatus TiffPageStack::ReadFrame(std::size_t index, PixelBuffer& samples) {
    if (index >= pages_.size()) return ReadStatus::BadFile;
    const TiffPageView page(*file_, pages_[index]);
    // The page is judged before its memory is asked for: a directory may claim any size.
    if (record_.binData == 1) {
        // The valid bits of the import, not found anew: every page is reduced alike.
        SampleFilePlan plan;
        // Low-bit samples keep their values, as the import's sample file does.
        std::uint32_t validBits =
            record_.sampleAlignment == SampleAlignment::Low ? 16 : record_.validBits;
        if (!PlanSampleFile(page, plan) || plan.count != PixelCount(record_))
            return ReadStatus::BadFile;
        if (!TryResize(samples, PixelCount(record_))) return ReadStatus::OverLimit;
        return ReadSampleValues(page, plan, false, validBits, samples) ? ReadStatus::Ok
                                                                       : ReadStatus::BadFile;
    }
    TiffInfo info;
    const ReadStatus read = ReadTiffInfo(page, info);
    if (read != ReadStatus::Ok) return read;
    if (info.width != record_.width || info.height != record_.height) return ReadStatus::BadFile;
    const ReadStatus planned = CheckTiffPixelData(page, info);
    if (planned != ReadStatus::Ok) return planned;
    if (!TryResize(samples, PixelCount(record_))) return ReadStatus::OverLimit;
    return record_.isColour ? ReadTiffRgbPixels(page, info, samples)
                            : ReadTiffMonoPixels(page, info, samples);
}

}  // namespace nivora
