#pragma once
// The summary of a TIFF's first image file directory that the readers and the writer share.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "imagefile/byte_source.h"
#include "imagefile/read_status.h"

namespace nivora {

// Data of one read tag stored away from its entry; more makes the whole read fail.
inline constexpr std::uint32_t kMaxTiffTagDataBytes = 8192;
// The strip and tile tables may be longer: a large frame cut into single rows or small tiles
// has many pieces.
inline constexpr std::uint32_t kMaxTiffTileTableBytes = std::uint32_t{1} << 22;
inline constexpr std::uint32_t kMaxTiffPieceTableBytes = kMaxTiffTileTableBytes;

// Where the pieces of pixel data (strips or tiles) lie, one entry a piece. 64 bits wide for
// BigTIFF.
struct TiffSegments {
    std::vector<std::uint64_t> offsets;
    std::vector<std::uint64_t> byteCounts;
};

struct TiffInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // One value x lands as (0, 0, 0, x); three as (x, y, z, 0); four in order.
    std::array<std::uint16_t, 4> bits{1, 1, 1, 1};
    std::uint16_t compression = 1;
    std::uint16_t photometric = 0;
    std::uint32_t stripOffset = 0;
    std::uint32_t rowsPerStrip = 0xFFFFFFFF;
    std::uint32_t stripByteCounts = 0;
    std::array<std::uint32_t, 2> xResolution{};
    std::array<std::uint32_t, 2> yResolution{};
    std::uint16_t resolutionUnit = 2;
    bool bigEndian = false;  // "MM"; samples of 16 bits are decoded in this order

    // What the pixel layout needs beyond the summary above; every field starts from the
    // standard's default on each read.
    std::uint32_t bitsCount = 0;  // values of BitsPerSample (0: no tag)
    bool bitsUniform = true;      // all of them equal
    std::uint16_t samplesPerPixel = 1;
    std::uint16_t planarConfiguration = 1;
    std::uint32_t extraSamples = 0;  // values of ExtraSamples
    std::uint16_t sampleFormat = 1;  // 1 unsigned; kMixedFormat when the samples differ
    std::uint16_t fillOrder = 1;
    std::uint32_t tileWidth = 0;  // 0: no tiles
    std::uint32_t tileLength = 0;
    TiffSegments strips;
    TiffSegments tiles;
    std::uint16_t predictor = 1;  // 1 none, 2 horizontal differencing, 3 floating point
    // JPEG-compressed YCbCr, which the JPEG codec decodes to R, G, B: photometric reads 2.
    bool jpegYCbCr = false;

    // Where the directory lies, so that no piece of pixel data is read from it or from the
    // header: the header's bytes (8, or 16 for BigTIFF) and the directory's first and one
    // past its last byte (next-directory offset included).
    bool bigTiff = false;
    std::uint64_t headerBytes = 8;
    std::uint64_t ifdBegin = 0;
    std::uint64_t ifdEnd = 0;
    std::uint64_t nextIfd = 0;  // 0: the last directory
    // The values of the read tags stored away from their entries, first and one past last
    // byte each: no pixels come from them either.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> tagData;
};

inline constexpr std::uint16_t kMixedFormat = 0xFFFF;

// BadFile on a wrong header (info then unchanged), a directory or tag data outside the file,
// a read tag with more data than the limits above allow, or a layout tag (tiles, samples,
// planes) stored as anything but unsigned integers; the tags that could be read are in info
// all the same.
ReadStatus ReadTiffInfo(const ByteSource& file, TiffInfo& info);
// Opens the file read-only, reads and closes it; BadFile when it cannot be opened.
ReadStatus ReadTiffInfo(const std::string& path, TiffInfo& info);

// The directory offsets of the file's pages, in order, at most `limit` of them; a walk that
// comes back to a directory it has seen, or leaves the file, ends there. Empty for a file
// that is not a TIFF.
std::vector<std::uint64_t> TiffPageOffsets(const ByteSource& file, std::size_t limit);

// The depth the pixel readers use: the last slot for monochrome (photometric 1), the first
// for RGB (photometric 2), 0 for anything else.
std::uint32_t TiffSampleBits(const TiffInfo& info);
// The depth of a monochrome file: the single BitsPerSample value, or the common value of
// grey and its extra samples when they state three or more.
std::uint32_t TiffMonoBits(const TiffInfo& info);

}  // namespace nivora
