#include "imagefile/tiff_format.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "imagefile/byte_order.h"
#include "imagefile/tiff_tags.h"

namespace nivora {
namespace {

// A classic directory entry is 12 bytes with 4 bytes of value in it; a BigTIFF one 20 with 8.
constexpr std::uint32_t kEntryBytes = 12;
constexpr std::uint32_t kBigEntryBytes = 20;
// Directories a page walk looks at, at most: far beyond any stack, short of a hang.
constexpr std::size_t kMaxPageWalk = std::size_t{1} << 20;

struct Entry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint64_t count = 0;
    std::array<std::uint8_t, 8> field{};  // the value-or-offset bytes as stored
};

struct TiffReadContext {
    const ByteSource& file;
    bool bigEndian = false;
    bool bigTiff = false;
    std::uint64_t ifdOffset = 0;
    std::uint64_t entryCount = 0;

    std::uint16_t U16(const std::uint8_t* p) const { return bigEndian ? LoadBe16(p) : LoadLe16(p); }
    std::uint32_t U32(const std::uint8_t* p) const { return bigEndian ? LoadBe32(p) : LoadLe32(p); }
    std::uint64_t U64(const std::uint8_t* p) const {
        const std::uint64_t a = U32(p), b = U32(p + 4);
        return bigEndian ? (a << 32) | b : (b << 32) | a;
    }
    // An offset as the file's flavour stores it.
    std::uint64_t Offset(const std::uint8_t* p) const { return bigTiff ? U64(p) : U32(p); }
    std::uint32_t EntryBytes() const { return bigTiff ? kBigEntryBytes : kEntryBytes; }
    std::uint32_t InlineBytes() const { return bigTiff ? 8 : 4; }
    std::uint32_t CountBytes() const { return bigTiff ? 8 : 2; }
    std::uint64_t HeaderBytes() const { return bigTiff ? 16 : 8; }
};

std::uint64_t DataSize(const Entry& e) {
    const std::uint32_t size = tiff::TypeSize(e.type);
    if (size == 0) return 4;  // unknown: 4 bytes in total
    // Counts beyond this are over every limit; kept from overflowing the product.
    return e.count > (std::uint64_t{1} << 40) ? ~std::uint64_t{0} : std::uint64_t{size} * e.count;
}

// What the reader does with a tag: the summary's own tags keep their historical leniency
// about field types; the tags read only to lay out the pixels must be unsigned integers, as
// a value of another type would be a guess.
enum class TagUse { Skipped, Summary, Layout };

TagUse UseOf(std::uint16_t tag) {
    switch (tag) {
        case tiff::kImageWidth:
        case tiff::kImageLength:
        case tiff::kBitsPerSample:
        case tiff::kCompression:
        case tiff::kPhotometric:
        case tiff::kStripOffsets:
        case tiff::kRowsPerStrip:
        case tiff::kStripByteCounts:
        case tiff::kXResolution:
        case tiff::kYResolution:
        case tiff::kResolutionUnit:
        case tiff::kColorMap: return TagUse::Summary;
        case tiff::kFillOrder:
        case tiff::kSamplesPerPixel:
        case tiff::kPlanarConfiguration:
        case tiff::kTileWidth:
        case tiff::kTileLength:
        case tiff::kTileOffsets:
        case tiff::kTileByteCounts:
        case tiff::kExtraSamples:
        case tiff::kSampleFormat:
        case tiff::kPredictor: return TagUse::Layout;
        default: return TagUse::Skipped;
    }
}

// The strip and tile tables may be long; every other tag is small.
std::uint64_t DataLimit(std::uint16_t tag) {
    switch (tag) {
        case tiff::kTileOffsets:
        case tiff::kTileByteCounts:
        case tiff::kStripOffsets:
        case tiff::kStripByteCounts: return kMaxTiffPieceTableBytes;
        default: return kMaxTiffTagDataBytes;
    }
}

// A tag the pixels cannot be laid out without: an entry of it that holds no value is no
// entry at all, and reading it anyway would be a guess.
bool NeedsValue(std::uint16_t tag) {
    return tag != tiff::kExtraSamples && tag != tiff::kColorMap;
}

bool IsUnsignedIntegerType(std::uint16_t type) {
    return type == tiff::kByte || type == tiff::kShort || type == tiff::kLong ||
           type == tiff::kLong8;
}

// Value number i of an entry's data, decoded by type in the file's byte order.
std::uint64_t ValueAt(const TiffReadContext& c, std::uint16_t type, const std::uint8_t* data,
                      std::size_t i) {
    switch (tiff::TypeSize(type)) {
        case 1: return data[i];
        case 2: return c.U16(data + 2 * i);
        case 8:
            if (type == tiff::kLong8 || type == tiff::kSLong8 || type == tiff::kIfd8)
                return c.U64(data + 8 * i);
            return c.U32(data + 8 * i);  // the numerator of a rational
        default: return c.U32(data + 4 * i);
    }
}

// The values an entry holds: count of them from its data, or one when the type is unknown.
std::size_t ValueCount(const Entry& e) {
    return tiff::TypeSize(e.type) == 0 ? 1 : static_cast<std::size_t>(e.count);
}

std::vector<std::uint64_t> AllValues(const TiffReadContext& c, const Entry& e,
                                     const std::uint8_t* data) {
    std::vector<std::uint64_t> values(ValueCount(e));
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = ValueAt(c, e.type, data, i);
    return values;
}

std::uint32_t Narrow(std::uint64_t v) {
    return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(v);
}

bool ReadHeader(TiffReadContext& c) {
    std::array<std::uint8_t, 8> head{};
    if (c.file.ReadAt(0, head) < 4) return false;
    if (head[0] == 'I' && head[1] == 'I') {
        c.bigEndian = false;
    } else if (head[0] == 'M' && head[1] == 'M') {
        c.bigEndian = true;
    } else {
        return false;
    }
    const std::uint16_t version = c.U16(&head[2]);
    if (version == 42) return true;
    // BigTIFF: version 43, offsets of 8 bytes, and a word of 0 after their size.
    if (version != 43 || c.file.ReadAt(0, head) < 8) return false;
    if (c.U16(&head[4]) != 8 || c.U16(&head[6]) != 0) return false;
    c.bigTiff = true;
    return true;
}

std::uint64_t FirstIfd(const TiffReadContext& c) {
    std::array<std::uint8_t, 16> head{};
    if (c.file.ReadAt(0, head) < c.HeaderBytes()) return 0;
    return c.Offset(&head[c.bigTiff ? 8 : 4]);
}

// The entry count of the directory at c.ifdOffset, and where the next one lies; every
// entry must lie inside the file before any is looked at.
bool ReadDirectory(TiffReadContext& c, std::uint64_t& nextIfd) {
    if (c.ifdOffset < c.HeaderBytes()) return false;  // it would be the header itself
    std::array<std::uint8_t, 8> count{};
    const std::span<std::uint8_t> countBytes{count.data(), c.CountBytes()};
    if (c.file.ReadAt(c.ifdOffset, countBytes) < countBytes.size()) return false;
    c.entryCount = c.bigTiff ? c.U64(count.data()) : c.U16(count.data());
    if (c.entryCount > c.file.Size() / c.EntryBytes()) return false;
    const std::uint64_t end = c.ifdOffset + c.CountBytes() + c.EntryBytes() * c.entryCount;
    if (end > c.file.Size()) return false;
    std::array<std::uint8_t, 8> next{};
    const std::span<std::uint8_t> nextBytes{next.data(), c.InlineBytes()};
    nextIfd = c.file.ReadAt(end, nextBytes) == nextBytes.size() ? c.Offset(next.data()) : 0;
    return true;
}

void AssignBits(const TiffReadContext& c, const Entry& e, const std::uint8_t* data, bool inline_,
                TiffInfo& info) {
    const std::vector<std::uint64_t> v = AllValues(c, e, data);
    info.bitsCount = Narrow(e.count);
    info.bitsUniform = true;
    for (const std::uint32_t b : v) info.bitsUniform = info.bitsUniform && b == v[0];
    const auto at = [&](std::size_t i) {
        return static_cast<std::uint16_t>(i < v.size() ? v[i] : 0);
    };
    // One or two values fit a classic entry; the rule follows the count, so that BigTIFF's
    // wider entries (three values inline) read alike.
    if (inline_ && e.count <= 2) {
        info.bits = {0, 0, 0, at(0)};
    } else {
        info.bits = {at(0), at(1), at(2), at(3)};
    }
}

void Assign(const TiffReadContext& c, const Entry& e, const std::uint8_t* data, bool inline_,
            TiffInfo& info) {
    const std::uint32_t first = Narrow(ValueAt(c, e.type, data, 0));
    const auto first16 = static_cast<std::uint16_t>(first);
    switch (e.tag) {
        case tiff::kImageWidth: info.width = first; break;
        case tiff::kImageLength: info.height = first; break;
        case tiff::kRowsPerStrip: info.rowsPerStrip = first; break;
        case tiff::kStripByteCounts:
            info.stripByteCounts = inline_ ? first : Narrow(c.Offset(e.field.data()));
            info.strips.byteCounts = AllValues(c, e, data);
            break;
        case tiff::kBitsPerSample: AssignBits(c, e, data, inline_, info); break;
        case tiff::kCompression: info.compression = first16; break;
        case tiff::kPhotometric: info.photometric = first16; break;
        case tiff::kResolutionUnit: info.resolutionUnit = first16; break;
        case tiff::kStripOffsets:
            info.stripOffset = first;
            info.strips.offsets = AllValues(c, e, data);
            break;
        case tiff::kXResolution:
        case tiff::kYResolution:
            if (!inline_ && tiff::TypeSize(e.type) == 8) {
                auto& r = e.tag == tiff::kXResolution ? info.xResolution : info.yResolution;
                r = {c.U32(data), c.U32(data + 4)};
            }
            break;
        case tiff::kFillOrder: info.fillOrder = first16; break;
        case tiff::kSamplesPerPixel: info.samplesPerPixel = first16; break;
        case tiff::kPlanarConfiguration: info.planarConfiguration = first16; break;
        case tiff::kTileWidth: info.tileWidth = first; break;
        case tiff::kTileLength: info.tileLength = first; break;
        case tiff::kTileOffsets: info.tiles.offsets = AllValues(c, e, data); break;
        case tiff::kTileByteCounts: info.tiles.byteCounts = AllValues(c, e, data); break;
        case tiff::kExtraSamples: info.extraSamples = Narrow(e.count); break;
        case tiff::kPredictor: info.predictor = first16; break;
        case tiff::kSampleFormat: {
            info.sampleFormat = first16;
            for (const std::uint64_t f : AllValues(c, e, data)) {
                if (f != first) info.sampleFormat = kMixedFormat;
            }
            break;
        }
        default: break;  // ColorMap: read for its size only
    }
}

// The defaults of every field a directory may set, applied before it is read.
void Reset(TiffInfo& info, bool bigEndian) {
    info.bits = {1, 1, 1, 1};
    info.compression = 1;
    info.photometric = 0;
    info.rowsPerStrip = 0xFFFFFFFF;
    info.resolutionUnit = 2;
    info.bigEndian = bigEndian;
    info.bitsCount = 0;
    info.bitsUniform = true;
    info.samplesPerPixel = 1;
    info.planarConfiguration = 1;
    info.extraSamples = 0;
    info.sampleFormat = 1;
    info.fillOrder = 1;
    info.tileWidth = 0;
    info.tileLength = 0;
    info.strips = {};
    info.tiles = {};
    info.predictor = 1;
    info.tagData.clear();
    info.jpegYCbCr = false;
}

}  // namespace

ReadStatus ReadTiffInfo(const ByteSource& file, TiffInfo& info) {
    TiffReadContext c{file};
    if (!ReadHeader(c)) return ReadStatus::BadFile;
    TiffInfo out = info;
    Reset(out, c.bigEndian);
    out.bigTiff = c.bigTiff;
    out.headerBytes = c.HeaderBytes();
    c.ifdOffset = FirstIfd(c);
    std::uint64_t nextIfd = 0;
    bool ok = ReadDirectory(c, nextIfd);
    out.ifdBegin = c.ifdOffset;
    out.ifdEnd = ok ? c.ifdOffset + c.CountBytes() + c.EntryBytes() * c.entryCount +
                          c.InlineBytes()
                    : c.ifdOffset;
    out.nextIfd = ok ? nextIfd : 0;

    const std::size_t entryBytes = c.EntryBytes();
    std::vector<std::uint8_t> entries(ok ? entryBytes * static_cast<std::size_t>(c.entryCount)
                                         : 0);
    if (ok && file.ReadAt(c.ifdOffset + c.CountBytes(), entries) < entries.size()) ok = false;
    std::vector<std::uint8_t> data;
    bool failed = false;
    for (std::size_t i = 0; ok && i < c.entryCount; ++i) {
        const std::uint8_t* p = entries.data() + entryBytes * i;
        Entry e;
        e.tag = c.U16(p);
        e.type = c.U16(p + 2);
        e.count = c.bigTiff ? c.U64(p + 4) : c.U32(p + 4);
        const std::uint8_t* field = p + (c.bigTiff ? 12 : 8);
        std::copy(field, field + c.InlineBytes(), e.field.begin());
        const TagUse use = UseOf(e.tag);
        if (use == TagUse::Skipped) continue;
        if (use == TagUse::Layout && !IsUnsignedIntegerType(e.type)) {
            failed = true;
            continue;
        }
        if (e.count == 0 && NeedsValue(e.tag)) {
            failed = true;
            continue;
        }
        const std::uint64_t size = DataSize(e);
        if (size <= c.InlineBytes()) {
            Assign(c, e, e.field.data(), true, out);
            continue;
        }
        // An oversized tag, or one whose values lie past the end of the file, fails the read
        // but only its own entry is skipped: the tags after it (Compression among them)
        // still say what the file is.
        if (size > DataLimit(e.tag)) {
            failed = true;
            continue;
        }
        data.assign(static_cast<std::size_t>(size), 0);
        if (file.ReadAt(c.Offset(e.field.data()), data) < data.size()) {
            failed = true;
            continue;
        }
        Assign(c, e, data.data(), false, out);
        out.tagData.emplace_back(c.Offset(e.field.data()), c.Offset(e.field.data()) + size);
    }
    if (failed) ok = false;
    // JPEG of YCbCr is handed out by libtiff's codec as R, G, B: for every reader it is RGB.
    if (out.compression == tiff::kJpegCompression && out.photometric == tiff::kYCbCr) {
        out.photometric = tiff::kRgb;
        out.jpegYCbCr = true;
    }
    info = out;
    return ok ? ReadStatus::Ok : ReadStatus::BadFile;
}

std::vector<std::uint64_t> TiffPageOffsets(const ByteSource& file, std::size_t limit) {
    TiffReadContext c{file};
    std::vector<std::uint64_t> pages;
    if (!ReadHeader(c)) return pages;
    std::vector<std::uint64_t> seen;
    limit = std::min(limit, kMaxPageWalk);
    for (std::uint64_t at = FirstIfd(c); at != 0 && pages.size() < limit;) {
        // Directories are looked up sorted, so a loop back to any of them ends the walk.
        const auto place = std::lower_bound(seen.begin(), seen.end(), at);
        if (place != seen.end() && *place == at) break;
        c.ifdOffset = at;
        std::uint64_t next = 0;
        if (!ReadDirectory(c, next)) break;
        seen.insert(place, at);
        pages.push_back(at);
        at = next;
    }
    return pages;
}

ReadStatus ReadTiffInfo(const std::string& path, TiffInfo& info) {
    auto file = FileSource::Open(path);
    return file ? ReadTiffInfo(*file, info) : ReadStatus::BadFile;
}

std::uint32_t TiffMonoBits(const TiffInfo& info) {
    // Grey with two or more extra samples states three or more values, which land in the
    // first slots: the grey depth is the first of them when they all agree.
    if (info.bits[3] == 0 && info.bitsCount >= 3 && info.bitsUniform) return info.bits[0];
    return info.bits[3];
}

std::uint32_t TiffSampleBits(const TiffInfo& info) {
    if (info.photometric == tiff::kMinIsBlack) return TiffMonoBits(info);
    if (info.photometric == tiff::kRgb) return info.bits[0];
    return 0;
}

}  // namespace nivora
