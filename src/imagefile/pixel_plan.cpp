#include "imagefile/pixel_plan.h"

#include <algorithm>
#include <vector>

#include "imagefile/checked_alloc.h"

namespace nivora {

ReadStatus CheckPixelDataPresent(std::uint64_t fileSize, std::uint64_t offset,
                                 std::uint64_t bytesNeeded) {
    if (bytesNeeded == 0) return ReadStatus::Ok;
    if (offset >= fileSize) return ReadStatus::BadFile;
    const std::uint64_t held = std::min(fileSize - offset, bytesNeeded);
    if (held < bytesNeeded - bytesNeeded / 2) return ReadStatus::BadFile;
    return ReadStatus::Ok;
}

ReadStatus CheckImageSides(std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) return ReadStatus::BadFile;
    if (width > kMaxImageSide || height > kMaxImageSide) return ReadStatus::OverLimit;
    return ReadStatus::Ok;
}

void ForEachRowBlock(const ByteSource& source, std::uint64_t offset, std::size_t rowBytes,
                     std::uint32_t rowCount,
                     const std::function<void(const std::uint8_t*, std::uint32_t, std::uint32_t)>& visit) {
    if (rowBytes == 0 || rowCount == 0) return;
    const std::size_t rowsPerBlock = std::max<std::size_t>(1, kBlockBytes / rowBytes);
    std::vector<std::uint8_t> block(std::min<std::size_t>(rowsPerBlock, rowCount) * rowBytes);
    for (std::uint32_t first = 0; first < rowCount;) {
        const auto count = static_cast<std::uint32_t>(
            std::min<std::size_t>(rowsPerBlock, rowCount - first));
        const std::span<std::uint8_t> part(block.data(), count * rowBytes);
        source.ReadAtZeroFilled(offset + static_cast<std::uint64_t>(first) * rowBytes, part);
        visit(block.data(), first, count);
        first += count;
    }
}

}  // namespace nivora
