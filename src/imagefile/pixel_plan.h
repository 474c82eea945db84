#pragma once
// Shared planning steps of the pixel readers: whether the file earned the frame its header
// asks for, and block-wise reading of fixed-size rows.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "imagefile/byte_source.h"
#include "imagefile/read_status.h"

namespace nivora {

// Size of the blocks the readers and writers move at a time.
inline constexpr std::size_t kBlockBytes = std::size_t{4} << 20;

// Pixel data that starts at or past the end of the file is bad; so is a file that holds less
// than half the pixel bytes its header promises: such a file has not earned the frame it
// asks for (the viewer's buffer, a display bitmap of that size). A smaller shortfall reads
// as zero samples.
ReadStatus CheckPixelDataPresent(std::uint64_t fileSize, std::uint64_t offset,
                                 std::uint64_t bytesNeeded);

// Width and height both 1..65535.
ReadStatus CheckImageSides(std::uint64_t width, std::uint64_t height);

// Calls visit(rows, firstRow, rowCount, lane) over blocks of whole rows of rowBytes each,
// read from offset on, on a few threads (lane names the thread: see
// platform/system/parallel_work.h); rows the file does not hold are zeros. Returns when every block
// is done.
using RowBlockVisit =
    std::function<void(const std::uint8_t*, std::uint32_t, std::uint32_t, std::size_t)>;
void ForEachRowBlock(const ByteSource& source, std::uint64_t offset, std::size_t rowBytes,
                     std::uint32_t rowCount, const RowBlockVisit& visit);

}  // namespace nivora
