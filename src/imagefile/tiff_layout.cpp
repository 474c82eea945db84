#include "imagefile/tiff_layout.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>

#include "imagefile/byte_order.h"
#include "imagefile/checked_alloc.h"
#include "imagefile/pixel_plan.h"
#include "imagefile/tiff_tags.h"
#include "platform/system/parallel_work.h"
#include "tiffcodec/piece_decoder.h"

namespace nivora {
namespace {

// Decoded bytes a stored byte of a compressed piece may stand for. Beyond what the codecs
// reach on real frames (Deflate 1,032, ZSTD about 32,768 on a constant frame): a few bytes
// that claim gigabytes of pixels are not decoded into memory first.
constexpr std::uint64_t kMaxCompressionRatio = 65536;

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

// The codecs the issue of compressed files asked for, each only when libtiff has it.
bool KnownCodec(std::uint16_t compression) {
    switch (compression) {
        case 5:      // LZW
        case 8:      // Deflate
        case 32946:  // Deflate, Adobe's older number
        case 32773:  // PackBits
        case 50000:  // ZSTD
        case 34925:  // LZMA
        case tiff::kJpegCompression: return tiffcodec::CodecBuiltIn(compression);
        default: return false;
    }
}

ReadStatus CheckSamples(const TiffInfo& info, TiffLayout& l) {
    if (info.compression == 0) return ReadStatus::BadFile;  // no such value
    if (!TiffCompressionReadable(info)) return ReadStatus::Unsupported;
    l.compression = info.compression;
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
    if (info.bitsCount != l.storedSamples || !info.bitsUniform) return ReadStatus::Unsupported;
    if (info.sampleFormat != tiff::kUnsignedInteger) return ReadStatus::Unsupported;
    if (info.fillOrder != 1) return ReadStatus::Unsupported;
    if (info.planarConfiguration != tiff::kChunky && info.planarConfiguration != tiff::kPlanar)
        return ReadStatus::Unsupported;
    l.planar = info.planarConfiguration == tiff::kPlanar && l.storedSamples > 1;
    return ReadStatus::Ok;
}

ReadStatus PlanPieces(const TiffInfo& info, TiffLayout& l, const TiffSegments*& segments) {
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
    l.piecesAcross = CeilDiv(l.width, l.pieceWidth);
    l.piecesDown = CeilDiv(l.height, l.pieceLength);
    const std::uint64_t chunkSamples = l.planar ? 1 : l.storedSamples;
    l.rowBytes = PackedBytes(l.bits, std::uint64_t{l.pieceWidth} * chunkSamples);
    const std::uint64_t pieces =
        std::uint64_t{l.piecesAcross} * l.piecesDown * (l.planar ? l.storedSamples : 1);
    if (segments->offsets.size() < pieces) return ReadStatus::BadFile;
    if (!segments->byteCounts.empty() && segments->byteCounts.size() < pieces)
        return ReadStatus::BadFile;
    l.offsets.assign(segments->offsets.begin(),
                     segments->offsets.begin() + static_cast<std::ptrdiff_t>(pieces));
    if (l.Compressed()) {
        // Only the stored sizes say where a compressed piece ends.
        if (segments->byteCounts.size() < pieces) return ReadStatus::BadFile;
        l.byteCounts.assign(segments->byteCounts.begin(),
                            segments->byteCounts.begin() + static_cast<std::ptrdiff_t>(pieces));
    }
    return ReadStatus::Ok;
}

// Rows piece number `down` of a plane holds (edge tiles are stored whole).
std::uint64_t PieceRows(const TiffLayout& l, std::uint32_t down) {
    if (l.tiled) return l.pieceLength;
    // The last strip may be short: at 100 rows in strips of 32, strip 3 holds 100 - 96 = 4.
    return std::min<std::uint64_t>(l.pieceLength, l.height - std::uint64_t{down} * l.pieceLength);
}

std::uint64_t PiecesRead(const TiffLayout& l) {
    return std::uint64_t{l.piecesAcross} * l.piecesDown * (l.planar ? l.colourSamples : 1);
}

// No piece read from the header, from the directory, from the values of its tags or from
// another piece's bytes: such a file would show its own structure as pixels. extent(i) is what piece i takes of the file.
template <typename Extent>
ReadStatus CheckPiecesApart(const ByteSource& file, const TiffInfo& info, const TiffLayout& l,
                            Extent extent) {
    struct Span {
        std::uint64_t begin, end;
        bool piece;
        bool operator<(const Span& o) const { return begin < o.begin; }
    };
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(PiecesRead(l)) + 2 + info.tagData.size());
    spans.push_back({0, info.headerBytes, false});
    if (info.ifdEnd > info.ifdBegin) spans.push_back({info.ifdBegin, info.ifdEnd, false});
    for (const auto& [begin, end] : info.tagData) spans.push_back({begin, end, false});
    for (std::uint64_t i = 0; i < PiecesRead(l); ++i) {
        if (l.offsets[i] == 0) return ReadStatus::BadFile;
        const std::uint64_t n = extent(i);
        if (l.offsets[i] < file.Size() && n != 0)
            spans.push_back({l.offsets[i], l.offsets[i] + n, true});
    }
    std::sort(spans.begin(), spans.end());
    // Tag values may share bytes with one another (a sloppy writer's business); a piece may
    // share bytes with nothing.
    std::uint64_t anyEnd = 0;
    std::uint64_t pieceEnd = 0;
    for (const Span& s : spans) {
        if (s.begin < (s.piece ? anyEnd : pieceEnd)) return ReadStatus::BadFile;
        anyEnd = std::max(anyEnd, s.end);
        if (s.piece) pieceEnd = std::max(pieceEnd, s.end);
    }
    return ReadStatus::Ok;
}

// A compressed piece is read whole, so it must lie whole inside the file.
ReadStatus CheckCompressedPieces(const ByteSource& file, const TiffInfo& info,
                                 const TiffLayout& l) {
    const std::uint64_t perPlane = std::uint64_t{l.piecesAcross} * l.piecesDown;
    for (std::uint64_t i = 0; i < PiecesRead(l); ++i) {
        const std::uint64_t n = l.byteCounts[i];
        if (n == 0 || l.offsets[i] > file.Size() || n > file.Size() - l.offsets[i])
            return ReadStatus::BadFile;
        const auto down = static_cast<std::uint32_t>((i % perPlane) / l.piecesAcross);
        if (PieceRows(l, down) * l.rowBytes / kMaxCompressionRatio > n) return ReadStatus::OverLimit;
    }
    return CheckPiecesApart(file, info, l, [&](std::uint64_t i) { return l.byteCounts[i]; });
}

// Each piece as long as its rows by its byte count, and the pieces we read earned by the
// file's size as a single run would be.
ReadStatus CheckPieceBytes(const ByteSource& file, const TiffInfo& info, const TiffLayout& l,
                           const std::vector<std::uint64_t>& byteCounts) {
    if (l.Compressed()) return CheckCompressedPieces(file, info, l);
    const std::uint64_t perPlane = std::uint64_t{l.piecesAcross} * l.piecesDown;
    const std::uint64_t planesRead = l.planar ? l.colourSamples : 1;
    std::uint64_t needed = 0;
    std::uint64_t held = 0;
    for (std::uint64_t i = 0; i < l.offsets.size(); ++i) {
        const auto down = static_cast<std::uint32_t>((i % perPlane) / l.piecesAcross);
        const std::uint64_t bytes = PieceRows(l, down) * l.rowBytes;
        if (!byteCounts.empty() && byteCounts[i] < bytes) return ReadStatus::BadFile;
        if (i / perPlane >= planesRead) continue;
        needed += bytes;
        if (l.offsets[i] < file.Size()) held += std::min(file.Size() - l.offsets[i], bytes);
    }
    // As for a single run (pixel_plan.h): the first piece inside the file, and at least half
    // of what the pieces should hold.
    if (l.offsets[0] >= file.Size()) return ReadStatus::BadFile;
    if (held < needed - needed / 2) return ReadStatus::BadFile;
    return CheckPiecesApart(file, info, l, [&](std::uint64_t i) {
        const auto down = static_cast<std::uint32_t>((i % perPlane) / l.piecesAcross);
        return std::min(PieceRows(l, down) * l.rowBytes, file.Size() - l.offsets[i]);
    });
}

bool IsOneRun(const TiffLayout& l) {
    if (l.Compressed() || l.tiled || l.planar || l.storedSamples != l.colourSamples) return false;
    // A 12-bit row of an odd number of values ends in half a byte of padding.
    if (l.bits == 12 && (std::uint64_t{l.width} * l.storedSamples) % 2 != 0) return false;
    const std::uint64_t stripBytes = l.rowBytes * l.pieceLength;
    for (std::size_t s = 0; s < l.offsets.size(); ++s) {
        if (l.offsets[s] != l.offsets[0] + s * stripBytes) return false;
    }
    return true;
}

// ---- reading --------------------------------------------------------------------------

struct Lane {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint16_t> row;
    std::vector<std::uint16_t> values;
    // Compressed files: this lane's own codec handle and the piece it decoded last.
    std::unique_ptr<tiffcodec::PieceDecoder> decoder;
    std::vector<std::uint8_t> piece;
    std::size_t pieceIndex = SIZE_MAX;
    bool failed = false;
};

// A piece's buffer, within the allocation limit; false instead of std::bad_alloc.
bool TryResizeBytes(std::vector<std::uint8_t>& v, std::size_t n) {
    if (n > AllocationLimitBytes()) return false;
    try {
        v.resize(n);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

std::uint64_t DecodedPieceBytes(const TiffLayout& l, std::size_t piece) {
    const std::size_t perPlane = std::size_t{l.piecesAcross} * l.piecesDown;
    const auto down = static_cast<std::uint32_t>((piece % perPlane) / l.piecesAcross);
    return PieceRows(l, down) * l.rowBytes;
}

// The decoded bytes of a compressed piece, in the lane's buffer; false when it does not decode.
bool DecodePiece(const ByteSource& file, const TiffLayout& l, std::size_t piece, Lane& w) {
    if (w.failed) return false;
    if (w.pieceIndex == piece) return true;
    w.pieceIndex = SIZE_MAX;
    if (!w.decoder) {
        tiffcodec::DecoderOptions o;
        o.fileSize = file.Size();
        o.directoryOffset = l.ifdOffset;
        o.tiled = l.tiled;
        o.ycbcrToRgb = l.ycbcrToRgb;
        w.decoder = tiffcodec::OpenPieceDecoder(
            [&file](std::uint64_t at, std::span<std::uint8_t> dst) { return file.ReadAt(at, dst); },
            o);
    }
    const auto n = static_cast<std::size_t>(DecodedPieceBytes(l, piece));
    if (!w.decoder || !TryResizeBytes(w.piece, n + 2) ||
        !w.decoder->Decode(static_cast<std::uint32_t>(piece), {w.piece.data(), n})) {
        w.failed = true;
        return false;
    }
    w.piece[n] = w.piece[n + 1] = 0;  // a lone last 12-bit value reads one byte past
    w.pieceIndex = piece;
    return true;
}

std::size_t RowsPerBlock(const TiffLayout& l) {
    const std::size_t rowValues = std::size_t{l.width} * l.colourSamples;
    std::size_t rows = std::max<std::size_t>(1, kValuesPerBlock / rowValues);
    // Whole tile rows a block, when they are not too large, so that a tile is read at once.
    if (!l.oneRun && l.pieceLength < l.height &&
        std::size_t{l.pieceLength} * rowValues <= 4 * kValuesPerBlock)
        rows = std::max<std::size_t>(1, rows / l.pieceLength) * l.pieceLength;
    // A compressed piece is decoded whole, so a block takes whole pieces, however large.
    if (l.Compressed()) rows = std::max<std::size_t>(1, rows / l.pieceLength) * l.pieceLength;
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
    const std::uint32_t columns = std::min(l.pieceWidth, l.width - x0);
    const auto n = static_cast<std::size_t>((r1 - r0) * l.rowBytes);
    const std::uint8_t* bytes = nullptr;
    if (l.Compressed()) {
        if (!DecodePiece(file, l, piece, w)) return;
        bytes = w.piece.data() + (r0 - pieceTop) * l.rowBytes;
    } else {
        w.bytes.resize(n + 2);
        w.bytes[n] = w.bytes[n + 1] = 0;
        file.ReadAtZeroFilled(l.offsets[piece] + (r0 - pieceTop) * l.rowBytes,
                              {w.bytes.data(), n});
        bytes = w.bytes.data();
    }
    const std::size_t rowValues = std::size_t{columns} * chunkSamples;
    w.row.resize(rowValues);
    const std::uint32_t cs = l.colourSamples;
    for (std::uint32_t r = r0; r < r1; ++r) {
        DecodeTiffValues(l.bits, l.bigEndian && !l.Compressed(), bytes + (r - r0) * l.rowBytes,
                         rowValues, w.row.data());
        std::uint16_t* dst = w.values.data() + (std::size_t{r - blockFirst} * l.width + x0) * cs;
        const std::uint16_t* src = w.row.data();
        if (l.planar) {
            for (std::uint32_t x = 0; x < columns; ++x) dst[std::size_t{x} * cs + plane] = src[x];
        } else if (chunkSamples == cs) {
            std::memcpy(dst, src, rowValues * sizeof(std::uint16_t));
        } else {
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
    const ReadStatus sides = CheckImageSides(info.width, info.height);
    if (sides != ReadStatus::Ok) return sides;
    l.width = info.width;
    l.height = info.height;
    l.bigEndian = info.bigEndian;
    const TiffSegments* segments = nullptr;
    const ReadStatus pieces = PlanPieces(info, l, segments);
    if (pieces != ReadStatus::Ok) return pieces;
    l.ifdOffset = info.ifdBegin;
    l.ycbcrToRgb = info.jpegYCbCr;
    const ReadStatus bytes = CheckPieceBytes(file, info, l, segments->byteCounts);
    if (bytes != ReadStatus::Ok) return bytes;
    l.oneRun = IsOneRun(l);
    layout = std::move(l);
    return ReadStatus::Ok;
}

bool TiffCompressionReadable(const TiffInfo& info) {
    if (info.compression == tiff::kNoCompression) return true;
    if (!KnownCodec(info.compression)) return false;
    if (info.predictor == tiff::kNoPredictor) return true;
    // Horizontal differencing as libtiff undoes it: of 8- and 16-bit samples. The floating-
    // point predictor belongs to samples this program does not read.
    const std::uint32_t bits = info.bits[0] != 0 ? info.bits[0] : info.bits[3];
    return info.predictor == tiff::kHorizontalPredictor && info.compression != tiff::kJpegCompression &&
           (bits == 8 || bits == 16);
}

bool TiffPixelDataInside(const ByteSource& file, const TiffLayout& l) {
    if (l.Compressed()) return true;  // planning found every piece whole inside the file
    const std::uint64_t perPlane = std::uint64_t{l.piecesAcross} * l.piecesDown;
    const std::uint64_t piecesRead = perPlane * (l.planar ? l.colourSamples : 1);
    for (std::uint64_t i = 0; i < piecesRead && i < l.offsets.size(); ++i) {
        const auto down = static_cast<std::uint32_t>((i % perPlane) / l.piecesAcross);
        if (l.offsets[i] + PieceRows(l, down) * l.rowBytes > file.Size()) return false;
    }
    return true;
}

bool ReadTiffRows(const ByteSource& file, const TiffLayout& l, std::uint32_t rowBegin,
                  std::uint32_t rowEnd, const TiffValueVisit& visit) {
    rowEnd = std::min(rowEnd, l.height);
    if (l.width == 0 || rowBegin >= rowEnd) return true;
    // A block is aligned to whole pieces when they are compressed: rowBegin is moved back to
    // the top of its piece row, and the rows before it are not handed out.
    const std::uint32_t start = l.Compressed() ? rowBegin - rowBegin % l.pieceLength : rowBegin;
    const std::size_t rowsPerBlock = RowsPerBlock(l);
    const std::size_t blocks = (rowEnd - start + rowsPerBlock - 1) / rowsPerBlock;
    // The sinks keep a buffer a lane for this many lanes; decoding four pieces at once is
    // what the decoders are asked to scale to.
    const std::size_t maxLanes = system::kMemoryBoundLanes;
    std::vector<Lane> lanes(system::ParallelLanes(maxLanes));
    std::atomic<bool> ok{true};
    system::ParallelForEach(blocks, maxLanes, [&](std::size_t b, std::size_t lane) {
        if (!ok) return;
        const auto first = static_cast<std::uint32_t>(start + b * rowsPerBlock);
        const auto rows =
            static_cast<std::uint32_t>(std::min<std::size_t>(rowsPerBlock, rowEnd - first));
        Lane& w = lanes[lane];
        if (l.oneRun) FillRunBlock(file, l, first, rows, w);
        else FillPieceBlock(file, l, first, rows, w);
        if (w.failed) {
            ok = false;
            return;
        }
        if (first >= rowBegin) {
            visit(first, rows, w.values.data(), lane);
        } else {
            const std::uint32_t skip = rowBegin - first;
            const std::size_t rowValues = std::size_t{l.width} * l.colourSamples;
            visit(rowBegin, rows - skip, w.values.data() + skip * rowValues, lane);
        }
    });
    return ok;
}

}  // namespace nivora
