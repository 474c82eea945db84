#pragma once
// One page of a multi-page TIFF seen as a file whose first directory is that page's: every
// reader then reads the page as it reads a single-page file, with all of its checks.

#include <array>
#include <cstdint>

#include "imagefile/byte_source.h"

namespace nivora {

class TiffPageView final : public ByteSource {
  public:
    // directory: the page's directory offset (TiffPageOffsets). The file must outlive the view.
    TiffPageView(const ByteSource& file, std::uint64_t directory);
    std::uint64_t Size() const override { return file_.Size(); }
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> dst) const override;

  private:
    const ByteSource& file_;
    std::array<std::uint8_t, 16> header_{};  // with the first-directory offset replaced
    std::size_t headerBytes_ = 0;
};

}  // namespace nivora
