#pragma once
// The two TIFF pixel readers and the display rows, over the pixel layout of tiff_layout.h.
// Samples the file does not hold are 0. Each returns what planning the layout returns, and
// BadFile when out is too small.

#include <cstdint>
#include <span>

#include "imagefile/byte_source.h"
#include "imagefile/display_rows.h"
#include "imagefile/read_status.h"
#include "imagefile/tiff_format.h"
#include "imagefile/tiff_layout.h"

namespace nivora {

// 3 x width x height samples, B, G, R per pixel; a monochrome file gives three equal samples.
ReadStatus ReadTiffRgbPixels(const ByteSource& file, const TiffInfo& info,
                             std::span<std::uint16_t> out);
// width x height samples of a monochrome file.
ReadStatus ReadTiffMonoPixels(const ByteSource& file, const TiffInfo& info,
                              std::span<std::uint16_t> out);

// The display rows of a monochrome or RGB file: the top 8 bits of each sample (of 16 bits
// whatever the valid bits, of 12, or the 8-bit value). BadFile when the sink refuses a block.
// lowValidBits N (not 0): 16-bit samples are low-bit data, each shown as v >> (N - 8).
ReadStatus ReadTiffDisplayRows(const ByteSource& file, const TiffInfo& info, DisplayRowSink& sink,
                               std::uint8_t& isColour, std::uint32_t lowValidBits = 0);

// Calls visit(firstRow, rowCount, values, lane) over blocks of whole rows that cover rowBegin
// to rowEnd - 1 once (ReadTiffRows in tiff_layout.h: values in file order, extra samples
// left out). Unsupported or BadFile as the readers give them, before any block.
using TiffValueBlockVisit = TiffValueVisit;
ReadStatus ForEachTiffValueBlock(const ByteSource& file, const TiffInfo& info,
                                 std::uint32_t rowBegin, std::uint32_t rowEnd,
                                 const TiffValueBlockVisit& visit);

// The checks the readers make before decoding, for callers that allocate the buffer
// (PlanTiffLayout in tiff_layout.h).
ReadStatus CheckTiffPixelData(const ByteSource& file, const TiffInfo& info);

}  // namespace nivora
