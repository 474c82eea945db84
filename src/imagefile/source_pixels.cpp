#include "imagefile/source_pixels.h"

#include <algorithm>
#include <vector>

#include "imagefile/bmp_loaders.h"
#include "imagefile/display_bitmap.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/sample_file.h"
#include "platform/system/parallel_work.h"

namespace nivora {
namespace {

// Display rows into a PixelBuffer as the viewer's loaders read them back from the display
// bitmap: three samples B, G, R a pixel, or the blue byte alone.
class PixelRows final : public DisplayRowSink {
  public:
    PixelRows(PixelBuffer& buffer, bool colour) : buffer_(buffer), colour_(colour) {}
    bool Begin(std::uint32_t width, std::uint32_t height) override {
        width_ = width;
        height_ = height;
        lanes_.resize(system::ParallelLanes(system::kMemoryBoundLanes));
        return buffer_.size() / (colour_ ? 3 : 1) / width >= height;
    }
    RowBlock Reserve(std::uint32_t firstRow, std::uint32_t count, std::size_t lane) override {
        if (lane >= lanes_.size() || firstRow >= height_ || count > height_ - firstRow) return {};
        const std::size_t rowBytes = 3 * std::size_t{width_};
        Lane& l = lanes_[lane];
        l.bytes.resize(rowBytes * count);
        l.firstRow = firstRow;
        l.count = count;
        return {l.bytes.data(), static_cast<std::ptrdiff_t>(rowBytes)};
    }
    bool Commit(std::size_t lane) override {
        const Lane& l = lanes_[lane];
        const std::size_t rowSamples = (colour_ ? 3 : 1) * std::size_t{width_};
        const std::uint8_t* src = l.bytes.data();
        std::uint16_t* dst = buffer_.data() + std::size_t{l.firstRow} * rowSamples;
        const std::size_t pixels = std::size_t{l.count} * width_;
        if (colour_) {
            std::copy(src, src + 3 * pixels, dst);
        } else {
            for (std::size_t i = 0; i < pixels; ++i) dst[i] = src[3 * i];
        }
        return true;
    }

  private:
    struct Lane {
        std::vector<std::uint8_t> bytes;
        std::uint32_t firstRow = 0;
        std::uint32_t count = 0;
    };
    PixelBuffer& buffer_;
    bool colour_;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::vector<Lane> lanes_;
};

bool LoadBmpFromSource(const std::string& path, const ImageRecord& record, PixelBuffer& buffer) {
    if (record.bmpBitCount == 24) {
        // The display bitmap of a 24-bit source is the source byte for byte.
        if (record.isColour) LoadBmpColour(path, buffer, record.width, record.height);
        else LoadBmpMono(path, buffer, record.width, record.height);
        return true;
    }
    auto file = FileSource::Open(path);
    if (!file) return false;
    PixelRows rows(buffer, record.isColour != 0);
    DisplayFacts facts;
    return DecodeBmpForDisplay(*file, &rows, facts) == ConvertResult::Success &&
           facts.isColour == record.isColour && facts.width == record.width &&
           facts.height == record.height;
}

bool LoadSamplesFromSource(const PreparationInput& input, const ImageRecord& record,
                           PixelBuffer& buffer) {
    auto file = FileSource::Open(input.path);
    if (!file) return false;
    SampleFilePlan plan;
    if (!PlanSampleFile(*file, plan) || plan.count != buffer.size()) return false;
    // The preparation chose the valid bits already.
    std::uint32_t validBits = record.validBits;
    return ReadSampleValues(*file, plan, false, validBits, buffer) && validBits == record.validBits;
}

}  // namespace

bool LoadPixelsFromSource(const PreparationInput& input, const ImageRecord& record,
                          PixelBuffer& buffer) {
    if (!AllocatePixelBuffer(record, buffer)) return false;
    if (record.fileKind == 1) return LoadBmpFromSource(input.path, record, buffer);
    if (record.dataKind == 2 || record.dataKind == 3) {
        // The TIFF copy is the source byte for byte.
        LoadTiffPixels(input.path, record, buffer);
        return true;
    }
    if (record.dataKind == 4) return LoadSamplesFromSource(input, record, buffer);
    return true;
}

}  // namespace nivora
