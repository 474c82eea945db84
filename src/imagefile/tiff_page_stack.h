#pragma once
// The pages of a multi-page TIFF that share the first page's size, depth and kind, as a
// source of frames. Only the directories are read when it opens; a page's pixels are read
// when it is asked for, through the same planning and readers as a single-page file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "imagefile/byte_source.h"
#include "imagefile/frame_source.h"

namespace nivora {

class TiffPageStack;
// The stack of a file over any byte source (the fuzz target), as TiffPageStack::Open.
std::unique_ptr<TiffPageStack> OpenTiffPageStack(std::unique_ptr<ByteSource> file,
                                                 const ImageRecord& record);

class TiffPageStack final : public FrameSource {
  public:
    // record: what the import made of the first page (its valid bits are used for every page).
    // Null when the file cannot be opened or holds only one page.
    static std::unique_ptr<TiffPageStack> Open(const std::string& path, const ImageRecord& record);

    std::size_t FrameCount() const override { return pages_.size(); }
    ReadStatus ReadFrame(std::size_t index, PixelBuffer& samples) override;
    std::size_t LeftOut() const override { return leftOut_; }
    std::size_t PagesInFile() const { return pages_.size() + leftOut_; }

  private:
    friend std::unique_ptr<TiffPageStack> OpenTiffPageStack(std::unique_ptr<ByteSource> file,
                                                            const ImageRecord& record);
    TiffPageStack(std::unique_ptr<ByteSource> file, const ImageRecord& record)
        : file_(std::move(file)), record_(record) {}
    std::unique_ptr<ByteSource> file_;
    ImageRecord record_;
    std::vector<std::uint64_t> pages_;  // directory offsets of the stack's pages
    std::size_t leftOut_ = 0;
};


}  // namespace nivora
