/*
 * Tests a header's claims against the file size and the side limits, and reads fixed-size rows in
 * parallel blocks. The presence check lets a moderately short file pass, and the block reader
 * supplies zeros for what it lacks.
 */
#include "imagefile/pixel_plan.h"

#include <algorithm>
#include <vector>

#include "imagefile/checked_alloc.h"
#include "platform/system/parallel_work.h"

namespace nivora {

ReadStatus CheckPixelDataPresent(std::uint64_t fileSize, std::uint64_t offset,
                                 std::uint64_t bytesNeeded) {
    if (bytesNeeded == 0) return ReadStatus::Ok;
    if (offset >= fileSize) return ReadStatus::BadFile;
    // Cannot wrap, as offset is below fileSize here.
    const std::uint64_t held = std::min(fileSize - offset, bytesNeeded);
    // Half, rounded up: of 101 bytes needed, 51 pass and 50 do not.
    if (held < bytesNeeded - bytesNeeded / 2) return ReadStatus::BadFile;
    return ReadStatus::Ok;
}

ReadStatus CheckImageSides(std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) return ReadStatus::BadFile;
    if (width > kMaxImageSide || height > kMaxImageSide) return ReadStatus::OverLimit;
    return ReadStatus::Ok;
}

// visit runs on several threads at once and in no fixed block order; its row pointer is good only
// during the call.
void ForEachRowBlock(const ByteSource& source, std::uint64_t offset, std::size_t rowBytes,
                     std::uint32_t rowCount, const RowBlockVisit& visit) {
    if (rowBytes == 0 || rowCount == 0) return;
    // Rows of 6,000 bytes go 699 to a block, so 2,000 rows make 3 blocks, the last of 602. A row
    // longer than kBlockBytes gets a block of its own.
    const std::size_t rowsPerBlock = std::max<std::size_t>(1, kBlockBytes / rowBytes);
    const std::size_t blocks = (rowCount + rowsPerBlock - 1) / rowsPerBlock;
    std::vector<std::vector<std::uint8_t>> buffers(
        system::ParallelLanes(system::kMemoryBoundLanes));
    system::ParallelForEach(
        blocks, system::kMemoryBoundLanes, [&](std::size_t b, std::size_t lane) {
            const auto first = static_cast<std::uint32_t>(b * rowsPerBlock);
            const auto count =
                static_cast<std::uint32_t>(std::min<std::size_t>(rowsPerBlock, rowCount - first));
            std::vector<std::uint8_t>& block = buffers[lane];
            block.resize(count * rowBytes);
            source.ReadAtZeroFilled(offset + static_cast<std::uint64_t>(first) * rowBytes, block);
            visit(block.data(), first, count, lane);
        });
}

}  // namespace nivora
