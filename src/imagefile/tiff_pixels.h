#pragma once
// The two TIFF pixel readers. The image's samples are read as one block starting at the first
// strip, row after row; 12-bit samples are packed in pairs of 3 bytes running over the whole
// image as one stream. Samples the file does not hold are 0.
// Both return Unsupported for a depth other than 8, 12 or 16 and BadFile when the pixel data
// starts past the end of the file or out is too small.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "imagefile/byte_source.h"
#include "imagefile/display_rows.h"
#include "imagefile/read_status.h"
#include "imagefile/tiff_format.h"

namespace nivora {

// 3 x width x height samples, B, G, R per pixel; a monochrome file gives three equal samples.
ReadStatus ReadTiffRgbPixels(const ByteSource& file, const TiffInfo& info,
                             std::span<std::uint16_t> out);
// width x height samples of a monochrome file.
ReadStatus ReadTiffMonoPixels(const ByteSource& file, const TiffInfo& info,
                              std::span<std::uint16_t> out);

// The display rows of a monochrome or RGB file: the top 8 bits of each sample (of 16 bits
// whatever the valid bits, of 12, or the 8-bit value). BadFile when the sink refuses a block.
ReadStatus ReadTiffDisplayRows(const ByteSource& file, const TiffInfo& info, DisplayRowSink& sink,
                               std::uint8_t& isColour);

// Calls visit(firstRow, rowCount, values, lane) over blocks of whole rows from rowBegin (taken
// down to an even row: 12-bit pairs may span two rows) to rowEnd, values in file order, on a
// few threads (lane below system::ParallelLanes(system::kMemoryBoundLanes)). Unsupported or
// BadFile as the readers give them, before any block.
using TiffValueBlockVisit =
    std::function<void(std::uint32_t, std::uint32_t, const std::uint16_t*, std::size_t)>;
ReadStatus ForEachTiffValueBlock(const ByteSource& file, const TiffInfo& info,
                                 std::uint32_t rowBegin, std::uint32_t rowEnd,
                                 const TiffValueBlockVisit& visit);

// Bytes of pixel data the file should hold from the first strip on (0 for other depths).
std::uint64_t TiffPixelDataBytes(const TiffInfo& info);

// The checks the readers make before decoding, for callers that allocate the buffer: sides
// 1..65535 (OverLimit above), a depth of 8, 12 or 16, photometric 1 or 2 (Unsupported), and
// pixel data the file holds (BadFile).
ReadStatus CheckTiffPixelData(const ByteSource& file, const TiffInfo& info);

}  // namespace nivora
