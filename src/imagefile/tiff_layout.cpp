/*
 * Plans where a TIFF's samples lie and reads them as 16-bit values in blocks of whole rows.
 * Planning checks the sample format, then the sides, then the table of pieces, then their bytes
 * against the file, each step using what the one before filled in. Reading splits the rows into
 * blocks shared among lanes, each with its own buffers; a block is one read when the image is a
 * single run, and otherwise is put together from the strips or tiles it crosses.
 */
#include "imagefile/tiff_layout.h"

#include <algorithm>
#include <cstring>

#include "imagefile/byte_order.h"
#include "imagefile/checked_alloc.h"
#include "imagefile/pixel_plan.h"
#include "imagefile/tiff_tags.h"
#include "platform/system/parallel_work.h"

namespace nivora {
namespace {

// About this many values are decoded at a time.
constexpr std::size_t kValuesPerBlock = std::size_t{1} << 20;

// Rounds up to a whole byte: three 12-bit values are 36 bits and take 5 bytes.
std::uint64_t PackedBytes(std::uint32_t bits, std::uint64_t values) {
    return (values * bits + 7) / 8;
}

// The sum is 64-bit so that it cannot wrap. b must not be 0, which the side and tile checks ensure
// before the calls.
std::uint32_t CeilDiv(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::uint32_t>((std::uint64_t{a} + b - 1) / b);
}

ReadStatus CheckSamples(const TiffInfo& info, TiffLayout& l) {
    if (info.photometric != tiff::kMinIsBlack && info.photometric != tiff::kRgb)
        return ReadStatus::Unsupported;
    l.bits = TiffSampleBits(info);
    if (l.bits != 8 && l.bits != 12 && l.bits != 16) return ReadStatus::Unsupported;
    l.colourSamples = info.photometric == tiff::kRgb ? 3 : 1;
    l.storedSamples = info.samplesPerPixel;
    // Every sample has the same depth, one BitsPerSample value a sample, and the samples
    // beyond the colour ones are declared as extra samples: anything else we would be
    // reading on a guess.
    if (l.storedSamples != l.colourSamples + info.extraSamples) return ReadStatus::Unsupported;
    // RGB with alpha needs four equal depths for its 3 + 1 samples. Without a BitsPerSample tag
    // bitsCount is 0, so such a file stops here.
    if (info.bitsCount != l.storedSamples || !info.bitsUniform) return ReadStatus::Unsupported;
    if (info.sampleFormat != tiff::kUnsignedInteger) return ReadStatus::Unsupported;
    if (info.fillOrder != 1) return ReadStatus::Unsupported;
    if (info.planarConfiguration != tiff::kChunky && info.planarConfiguration != tiff::kPlanar)
        return ReadStatus::Unsupported;
    // With one sample a pixel both configurations store the same bytes, so the simpler chunky path
    // is used.
    l.planar = info.planarConfiguration == tiff::kPlanar && l.storedSamples > 1;
    return ReadStatus::Ok;
}

// On success segments points into info, so it is valid only as long as info is.
ReadStatus PlanPieces(const TiffInfo& info, TiffLayout& l, const TiffSegments*& segments) {
    // Any sign of tiles makes the file tiled; half-described tiles are then an error and not a
    // reason to fall back on strips.
    l.tiled = info.tileWidth != 0 || info.tileLength != 0 || !info.tiles.offsets.empty();
    if (l.tiled) {
        if (info.tileWidth == 0 || info.tileLength == 0) return ReadStatus::BadFile;
        if (info.tileWidth > kMaxImageSide || info.tileLength > kMaxImageSide)
            return ReadStatus::OverLimit;
        l.pieceWidth = info.tileWidth;
        l.pieceLength = info.tileLength;
        segments = &info.tiles;
    } else {
        // No RowsPerStrip, or one past the height: the whole image is one strip.
        l.pieceWidth = l.width;
        l.pieceLength = info.rowsPerStrip == 0 ? l.height : std::min(info.rowsPerStrip, l.height);
        segments = &info.strips;
    }
    // A width of 1000 with tiles of 256 gives 4 across, the last with 232 columns in use.
    l.piecesAcross = CeilDiv(l.width, l.pieceWidth);
    l.piecesDown = CeilDiv(l.height, l.pieceLength);
    const std::uint64_t chunkSamples = l.planar ? 1 : l.storedSamples;
    // A chunky 12-bit RGB strip 5 pixels wide has 15 values a row, 180 bits, stored in 23 bytes.
    l.rowBytes = PackedBytes(l.bits, std::uint64_t{l.pieceWidth} * chunkSamples);
    // Every stored plane is counted, those of extra samples included, though they are never read.
    const std::uint64_t pieces =
        std::uint64_t{l.piecesAcross} * l.piecesDown * (l.planar ? l.storedSamples : 1);
    // Too few entries fail, while surplus ones are tolerated and cut off below.
    if (segments->offsets.size() < pieces) return ReadStatus::BadFile;
    // A missing table of byte counts is accepted; the sizes are then worked out from the rows
    // alone.
    if (!segments->byteCounts.empty() && segments->byteCounts.size() < pieces)
        return ReadStatus::BadFile;
    l.offsets.assign(segments->offsets.begin(),
                     segments->offsets.begin() + static_cast<std::ptrdiff_t>(pieces));
    return ReadStatus::Ok;
}

// Rows piece number `down` of a plane holds (edge tiles are stored whole).
std::uint64_t PieceRows(const TiffLayout& l, std::uint32_t down) {
    if (l.tiled) return l.pieceLength;
    // The last strip may be short: at 100 rows in strips of 32, strip 3 holds 100 - 96 = 4.
    return std::min<std::uint64_t>(l.pieceLength, l.height - std::uint64_t{down} * l.pieceLength);
}

// Each piece as long as its rows by its byte count, and the pieces we read earned by the
// file's size as a single run would be.
ReadStatus CheckPieceBytes(const ByteSource& file, const TiffLayout& l,
                           const std::vector<std::uint32_t>& byteCounts) {
    const std::uint64_t perPlane = std::uint64_t{l.piecesAcross} * l.piecesDown;
    const std::uint64_t planesRead = l.planar ? l.colourSamples : 1;
    std::uint64_t needed = 0;
    std::uint64_t held = 0;
    for (std::uint64_t i = 0; i < l.offsets.size(); ++i) {
        // Drops the plane, then the column: with 4 pieces across and 3 down, piece 17 is number 5
        // of its plane and lies in row 1.
        const auto down = static_cast<std::uint32_t>((i % perPlane) / l.piecesAcross);
        const std::uint64_t bytes = PieceRows(l, down) * l.rowBytes;
        if (!byteCounts.empty() && byteCounts[i] < bytes) return ReadStatus::BadFile;
        // Planes of extra samples must have large enough byte counts, but they are not read and so
        // weigh nothing in the sums below.
        if (i / perPlane >= planesRead) continue;
        needed += bytes;
        // Counts only the part of the piece before the end of the file; a piece that starts past
        // the end adds nothing.
        if (l.offsets[i] < file.Size()) held += std::min(file.Size() - l.offsets[i], bytes);
    }
    // As for a single run (pixel_plan.h): the first piece inside the file, and at least half
    // of what the pieces should hold.
    if (l.offsets[0] >= file.Size()) return ReadStatus::BadFile;
    // Half rounded up: of 5 bytes needed, 3 must be there.
    return held >= needed - needed / 2 ? ReadStatus::Ok : ReadStatus::BadFile;
}

// Lets the reader ignore strip borders. Tiles, planes and extra samples all put other bytes
// between the values wanted, so they rule it out.
bool IsOneRun(const TiffLayout& l) {
    if (l.tiled || l.planar || l.storedSamples != l.colourSamples) return false;
    // A 12-bit row of an odd number of values ends in half a byte of padding.
    if (l.bits == 12 && (std::uint64_t{l.width} * l.storedSamples) % 2 != 0) return false;
    const std::uint64_t stripBytes = l.rowBytes * l.pieceLength;
    for (std::size_t s = 0; s < l.offsets.size(); ++s) {
        // Every strip before the last is full, so strip s must start exactly s full strips after
        // the first; a short last strip has none after it to upset this.
        if (l.offsets[s] != l.offsets[0] + s * stripBytes) return false;
    }
    return true;
}

// ---- reading --------------------------------------------------------------------------

struct Lane {
    // Scratch buffers of one lane, reused from block to block to save allocations: stored bytes,
    // one decoded row of a piece, and the block's values.
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint16_t> row;
    std::vector<std::uint16_t> values;
};

// At 2000 RGB pixels a row this starts from 1,048,576 / 6000 = 174 rows. With tiles 256 long the
// block becomes 256 rows, as 256 * 6000 values are within four times the target. Blocks line up
// with tiles only when the first row asked for does.
std::size_t RowsPerBlock(const TiffLayout& l) {
    const std::size_t rowValues = std::size_t{l.width} * l.colourSamples;
    std::size_t rows = std::max<std::size_t>(1, kValuesPerBlock / rowValues);
    // Whole tile rows a block, when they are not too large, so that a tile is read at once.
    if (!l.oneRun && l.pieceLength < l.height &&
        std::size_t{l.pieceLength} * rowValues <= 4 * kValuesPerBlock)
        rows = std::max<std::size_t>(1, rows / l.pieceLength) * l.pieceLength;
    return rows;
}

// The image as one run: a block is one read. A 12-bit run has whole bytes a row, so every
// row starts on a whole pair.
void FillRunBlock(const ByteSource& file, const TiffLayout& l, std::uint32_t first,
                  std::uint32_t rows, Lane& w) {
    const std::size_t count = std::size_t{rows} * l.width * l.colourSamples;
    const auto blockBytes = static_cast<std::size_t>(PackedBytes(l.bits, count));
    // Two spare zero bytes let a lone last 12-bit value read its pair safely.
    w.bytes.resize(blockBytes + 2);
    w.values.resize(count);
    // The whole block is decoded as one sequence of values, which works because no row of a run
    // has padding at its end.
    file.ReadAtZeroFilled(l.offsets[0] + std::uint64_t{first} * l.rowBytes, w.bytes);
    DecodeTiffValues(l.bits, l.bigEndian, w.bytes.data(), count, w.values.data());
}

// Rows r0..r1 of one piece, placed at their columns of the block.
void ReadPieceRows(const ByteSource& file, const TiffLayout& l, std::size_t piece,
                   std::uint32_t plane, std::uint32_t pieceTop, std::uint32_t x0, std::uint32_t r0,
                   std::uint32_t r1, std::uint32_t blockFirst, Lane& w) {
    const std::uint32_t chunkSamples = l.planar ? 1 : l.storedSamples;
    // The last tile across may reach past the right edge; its columns there are read but not
    // decoded.
    const std::uint32_t columns = std::min(l.pieceWidth, l.width - x0);
    const auto n = static_cast<std::size_t>((r1 - r0) * l.rowBytes);
    w.bytes.resize(n + 2);
    // The buffer is reused, so these two bytes could still hold data of an earlier piece.
    w.bytes[n] = w.bytes[n + 1] = 0;
    // Skips the rows of the piece that lie above r0, so a block that starts inside a strip reads
    // only its own part.
    file.ReadAtZeroFilled(l.offsets[piece] + (r0 - pieceTop) * l.rowBytes, {w.bytes.data(), n});
    const std::size_t rowValues = std::size_t{columns} * chunkSamples;
    w.row.resize(rowValues);
    const std::uint32_t cs = l.colourSamples;
    for (std::uint32_t r = r0; r < r1; ++r) {
        // Decoded row by row because each stored row starts on a whole byte; decoding straight
        // through would shift every 12-bit value after a padded row.
        DecodeTiffValues(l.bits, l.bigEndian, w.bytes.data() + (r - r0) * l.rowBytes, rowValues,
                         w.row.data());
        // For row 102 of a block that starts at 100, 1000 pixels wide, a tile at column 256 with 3
        // samples starts at (2 * 1000 + 256) * 3 = 6768.
        std::uint16_t* dst = w.values.data() + (std::size_t{r - blockFirst} * l.width + x0) * cs;
        const std::uint16_t* src = w.row.data();
        if (l.planar) {
            // Fills only this plane's slot of each pixel; a pixel is complete once every colour
            // plane has been through here.
            for (std::uint32_t x = 0; x < columns; ++x) dst[std::size_t{x} * cs + plane] = src[x];
        } else if (chunkSamples == cs) {
            std::memcpy(dst, src, rowValues * sizeof(std::uint16_t));
        } else {
            // The colour samples come first in a pixel, so with alpha the source moves 4 and the
            // target 3.
            for (std::uint32_t x = 0; x < columns; ++x, src += chunkSamples, dst += cs)
                std::copy(src, src + cs, dst);
        }
    }
}

// Each piece (strip or tile, of each plane read) that the rows cross, read for those rows.
void FillPieceBlock(const ByteSource& file, const TiffLayout& l, std::uint32_t first,
                    std::uint32_t rows, Lane& w) {
    const std::uint32_t planes = l.planar ? l.colourSamples : 1;
    const std::size_t perPlane = std::size_t{l.piecesAcross} * l.piecesDown;
    // Not cleared between blocks: the pieces below cover every column, row and colour of the
    // block, so each old value is overwritten.
    w.values.resize(std::size_t{rows} * l.width * l.colourSamples);
    const std::uint32_t lastDown = (first + rows - 1) / l.pieceLength;
    for (std::uint32_t p = 0; p < planes; ++p) {
        for (std::uint32_t d = first / l.pieceLength; d <= lastDown; ++d) {
            const std::uint32_t top = d * l.pieceLength;
            const std::uint32_t r0 = std::max(first, top);
            const auto r1 = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(first + rows, std::uint64_t{top} + l.pieceLength));
            for (std::uint32_t a = 0; a < l.piecesAcross; ++a) {
                // With 4 across and 3 down, plane 1, row 2, column 3 is piece 12 + 8 + 3 = 23.
                const std::size_t piece = p * perPlane + std::size_t{d} * l.piecesAcross + a;
                ReadPieceRows(file, l, piece, p, top, a * l.pieceWidth, r0, r1, first, w);
            }
        }
    }
}

}  // namespace

void DecodeTiffValues(std::uint32_t bits, bool bigEndian, const std::uint8_t* src,
                      std::size_t count, std::uint16_t* dst) {
    if (bits == 8) {
        for (std::size_t i = 0; i < count; ++i) dst[i] = src[i];
    } else if (bits == 16) {
        if (bigEndian) {
            for (std::size_t i = 0; i < count; ++i) dst[i] = LoadBe16(src + 2 * i);
        } else {
            for (std::size_t i = 0; i < count; ++i) dst[i] = LoadLe16(src + 2 * i);
        }
    } else {
        std::size_t i = 0;
        // Two 12-bit values share three bytes, high bits first whatever the file's byte order: AB
        // CD EF gives 0xABC and 0xDEF.
        for (; i + 1 < count; i += 2, src += 3) {
            dst[i] = static_cast<std::uint16_t>(src[0] * 16 + (src[1] >> 4));
            dst[i + 1] = static_cast<std::uint16_t>((src[1] & 15) * 256 + src[2]);
        }
        // An odd count leaves one value, made of a whole byte and the upper half of the next.
        if (i < count) dst[i] = static_cast<std::uint16_t>(src[0] * 16 + (src[1] >> 4));
    }
}

ReadStatus PlanTiffLayout(const ByteSource& file, const TiffInfo& info, TiffLayout& layout) {
    TiffLayout l;
    const ReadStatus samples = CheckSamples(info, l);
    if (samples != ReadStatus::Ok) return samples;
    // Must come before PlanPieces, which divides by the sides.
    const ReadStatus sides = CheckImageSides(info.width, info.height);
    if (sides != ReadStatus::Ok) return sides;
    l.width = info.width;
    l.height = info.height;
    l.bigEndian = info.bigEndian;
    const TiffSegments* segments = nullptr;
    const ReadStatus pieces = PlanPieces(info, l, segments);
    if (pieces != ReadStatus::Ok) return pieces;
    const ReadStatus bytes = CheckPieceBytes(file, l, segments->byteCounts);
    if (bytes != ReadStatus::Ok) return bytes;
    l.oneRun = IsOneRun(l);
    // Stored only once every check has passed, so a failed plan leaves the caller's layout alone.
    layout = std::move(l);
    return ReadStatus::Ok;
}

bool TiffPixelDataInside(const ByteSource& file, const TiffLayout& l) {
    const std::uint64_t perPlane = std::uint64_t{l.piecesAcross} * l.piecesDown;
    const std::uint64_t piecesRead = perPlane * (l.planar ? l.colourSamples : 1);
    for (std::uint64_t i = 0; i < piecesRead && i < l.offsets.size(); ++i) {
        const auto down = static_cast<std::uint32_t>((i % perPlane) / l.piecesAcross);
        // The sum is 64-bit, and the short last strip is measured by the rows it really holds.
        if (l.offsets[i] + PieceRows(l, down) * l.rowBytes > file.Size()) return false;
    }
    return true;
}

void ReadTiffRows(const ByteSource& file, const TiffLayout& l, std::uint32_t rowBegin,
                  std::uint32_t rowEnd, const TiffValueVisit& visit) {
    // A range past the end is cut to the image, and an empty one returns without a visit.
    rowEnd = std::min(rowEnd, l.height);
    if (l.width == 0 || rowBegin >= rowEnd) return;
    const std::size_t rowsPerBlock = RowsPerBlock(l);
    // Rounds up: 1000 rows in blocks of 256 make 4 blocks, the last of 232 rows.
    const std::size_t blocks = (rowEnd - rowBegin + rowsPerBlock - 1) / rowsPerBlock;
    // Sized with the same lane limit as the loop below, so that every lane number has its own
    // buffers and no locking is needed.
    std::vector<Lane> lanes(system::ParallelLanes(system::kMemoryBoundLanes));
    system::ParallelForEach(
        blocks, system::kMemoryBoundLanes, [&](std::size_t b, std::size_t lane) {
            const auto first = static_cast<std::uint32_t>(rowBegin + b * rowsPerBlock);
            const auto rows =
                static_cast<std::uint32_t>(std::min<std::size_t>(rowsPerBlock, rowEnd - first));
            Lane& w = lanes[lane];
            if (l.oneRun) FillRunBlock(file, l, first, rows, w);
            else FillPieceBlock(file, l, first, rows, w);
            // The values belong to the lane and are overwritten by its next block, so visit must
            // use or copy them before it returns.
            visit(first, rows, w.values.data(), lane);
        });
}

}  // namespace nivora
