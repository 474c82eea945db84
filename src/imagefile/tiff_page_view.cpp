/*
 * Presents one page's directory as the file's first by patching a cached copy of the header, which
 * ReadAt lays over whatever the underlying file returns.
 */
#include "imagefile/tiff_page_view.h"

#include <algorithm>

namespace nivora {

TiffPageView::TiffPageView(const ByteSource& file, std::uint64_t directory) : file_(file) {
    headerBytes_ = file.ReadAt(0, header_);
    if (headerBytes_ < 8) return;
    const bool big = header_[0] == 'M';
    const std::uint16_t version = big ? (header_[2] << 8) | header_[3] : (header_[3] << 8) | header_[2];
    // Classic: a 4-byte offset at byte 4; BigTIFF: an 8-byte one at byte 8.
    const std::size_t at = version == 43 ? 8 : 4;
    const std::size_t width = version == 43 ? 8 : 4;
    if (headerBytes_ < at + width) return;
    for (std::size_t i = 0; i < width; ++i) {
        // In a big-endian classic header the shifts run 24, 16, 8, 0; in a little-endian one 0, 8,
        // 16, 24.
        const std::size_t shift = 8 * (big ? width - 1 - i : i);
        header_[at + i] = static_cast<std::uint8_t>(directory >> shift);
    }
}

std::size_t TiffPageView::ReadAt(std::uint64_t offset, std::span<std::uint8_t> dst) const {
    const std::size_t got = file_.ReadAt(offset, dst);
    // Only bytes actually read are replaced: a read at 6 patches from header_[6] into dst[0].
    for (std::uint64_t i = offset; i < headerBytes_ && i - offset < got; ++i)
        dst[static_cast<std::size_t>(i - offset)] = header_[static_cast<std::size_t>(i)];
    return got;
}

}  // namespace nivora
