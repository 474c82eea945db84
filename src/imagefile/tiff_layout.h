#pragma once
// Where a TIFF's samples lie: in strips or tiles, in one plane or one plane a sample, with
// extra samples (alpha) beside the colour ones, every stored row starting on a whole byte.
// Planned once from the directory and checked against the file, then read in blocks of
// whole rows. A piece (strip or tile) is stored as it is, or compressed: then its decoded
// bytes come from libtiff's codecs (tiffcodec/) and are laid out the same way.

#include <cstdint>
#include <functional>
#include <vector>

#include "imagefile/byte_source.h"
#include "imagefile/read_status.h"
#include "imagefile/tiff_format.h"

namespace nivora {

struct TiffLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bits = 0;           // 8, 12 or 16
    std::uint32_t colourSamples = 1;  // handed out a pixel: 1 grey, or 3 R, G, B
    std::uint32_t storedSamples = 1;  // a pixel in the file, extra samples included
    bool planar = false;              // one plane a sample (with more than one sample)
    bool tiled = false;
    bool bigEndian = false;
    // Pieces (strips or tiles) of pieceWidth x pieceLength pixels run across, then down;
    // with planes, the pieces of one plane follow those of the one before.
    std::uint32_t pieceWidth = 0;
    std::uint32_t pieceLength = 0;
    std::uint32_t piecesAcross = 1;
    std::uint32_t piecesDown = 1;
    std::vector<std::uint64_t> offsets;
    std::vector<std::uint64_t> byteCounts;  // of a compressed file: the stored bytes a piece
    std::uint64_t rowBytes = 0;  // one stored row of a piece, padded to a whole byte
    // The rows follow one another from offsets[0] with nothing between or beside them: the
    // image is one run of bytes, read as such.
    bool oneRun = false;
    // Compressed pieces, decoded from the directory at ifdOffset (a page's own).
    std::uint16_t compression = 1;
    std::uint64_t ifdOffset = 0;
    bool ycbcrToRgb = false;  // JPEG-compressed YCbCr, decoded to R, G, B

    bool Compressed() const { return compression != 1; }
};

// The compression and predictor of a directory that the readers decode: none, or a codec
// libtiff is built with (LZW, Deflate, PackBits, ZSTD, LZMA, JPEG) with no predictor or
// horizontal differencing.
bool TiffCompressionReadable(const TiffInfo& info);

// Unsupported: a compression TiffCompressionReadable refuses; a photometric interpretation
// other than 1 or 2 (or YCbCr with JPEG); a depth other than 8, 12 or
// 16, or depths that differ; samples per pixel that are not the colour samples plus the
// extra samples; samples that are not unsigned integers; a fill order or planar
// configuration we do not read. OverLimit: sides or tile sides over 65,535. BadFile: a side
// of 0, pieces missing or shorter than their rows, pixel data the file does not earn
// (pixel_plan.h), a piece at offset 0 or one that overlaps the header, the directory or
// another piece, a compression value of 0, or a compressed piece not whole inside the file.
ReadStatus PlanTiffLayout(const ByteSource& file, const TiffInfo& info, TiffLayout& layout);

// True when every piece read lies whole inside the file (the planning above lets a file hold
// as little as half of it).
bool TiffPixelDataInside(const ByteSource& file, const TiffLayout& layout);

// Calls visit(firstRow, rowCount, values, lane) over blocks of whole rows that cover
// rowBegin .. rowEnd - 1 once, in any order, on a few threads (lane below
// system::ParallelLanes(system::kMemoryBoundLanes), platform/system/parallel_work.h). Values
// run row after row, colourSamples a pixel in the file's order (R, G, B), extra samples left
// out. Samples the file does not hold are 0. False when a compressed piece did not decode
// (blocks may have been visited by then; no block of that piece is).
using TiffValueVisit =
    std::function<void(std::uint32_t, std::uint32_t, const std::uint16_t*, std::size_t)>;
[[nodiscard]] bool ReadTiffRows(const ByteSource& file, const TiffLayout& layout,
                                std::uint32_t rowBegin, std::uint32_t rowEnd,
                                const TiffValueVisit& visit);

// Decodes count values from bytes starting on a whole byte; a lone last 12-bit value reads
// the byte after its own.
void DecodeTiffValues(std::uint32_t bits, bool bigEndian, const std::uint8_t* src,
                      std::size_t count, std::uint16_t* dst);

}  // namespace nivora
