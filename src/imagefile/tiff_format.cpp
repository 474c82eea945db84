/*
 * Reads the first image file directory of a TIFF into a TiffInfo. The header settles the byte
 * order, which every later load depends on; then the directory is located, its entries are read in
 * one go, and each known tag is decoded from its entry or from the data it points to. A bad entry
 * makes the result BadFile but does not stop the loop, so the caller still gets whatever the other
 * tags said.
 */
#include "imagefile/tiff_format.h"

#include <array>
#include <vector>

#include "imagefile/byte_order.h"
#include "imagefile/tiff_tags.h"

namespace nivora {
namespace {

constexpr std::uint32_t kEntryBytes = 12;

// One 12-byte directory entry: tag at byte 0, type at 2, count at 4 and the value-or-offset field
// at 8.
struct Entry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::array<std::uint8_t, 4> field{};  // the value-or-offset bytes as stored
};

// What the steps of one read share. U16 and U32 give right values only after ReadHeader has set
// bigEndian.
struct TiffReadContext {
    const ByteSource& file;
    bool bigEndian = false;
    std::uint32_t ifdOffset = 0;
    std::uint16_t entryCount = 0;

    std::uint16_t U16(const std::uint8_t* p) const { return bigEndian ? LoadBe16(p) : LoadLe16(p); }
    std::uint32_t U32(const std::uint8_t* p) const { return bigEndian ? LoadBe32(p) : LoadLe32(p); }
};

// Decides where the values lie: up to 4 bytes sit in the entry itself, more are stored elsewhere.
// Two SHORTs take 4 bytes and stay inline, three take 6 and do not. The product is 64-bit, so a
// huge count cannot wrap to a small size.
std::uint64_t DataSize(const Entry& e) {
    const std::uint32_t size = tiff::TypeSize(e.type);
    return size == 0 ? 4 : std::uint64_t{size} * e.count;  // unknown: 4 bytes in total
}

// What the reader does with a tag: the summary's own tags keep their historical leniency
// about field types; the tags read only to lay out the pixels must be unsigned integers, as
// a value of another type would be a guess.
enum class TagUse { Skipped, Summary, Layout };

// A tag must be listed here as well as in Assign: one that falls to the default is passed over
// before its data is looked at.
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
        case tiff::kSampleFormat: return TagUse::Layout;
        default: return TagUse::Skipped;
    }
}

// At 4 bytes a value, the larger limit leaves room for 1,048,576 tiles.
std::uint64_t DataLimit(std::uint16_t tag) {
    return tag == tiff::kTileOffsets || tag == tiff::kTileByteCounts ? kMaxTiffTileTableBytes
                                                                     : kMaxTiffTagDataBytes;
}

// Value number i of an entry's data, decoded by type in the file's byte order.
std::uint32_t ValueAt(const TiffReadContext& c, std::uint16_t type, const std::uint8_t* data,
                      std::size_t i) {
    switch (tiff::TypeSize(type)) {
        case 1: return data[i];
        case 2: return c.U16(data + 2 * i);
        case 8: return c.U32(data + 8 * i);  // the numerator of a rational
        // Covers the 4-byte types and the unknown ones, whose field is taken as a single 32-bit
        // value.
        default: return c.U32(data + 4 * i);
    }
}

// The values an entry holds: count of them from its data, or one when the type is unknown.
std::size_t ValueCount(const Entry& e) { return tiff::TypeSize(e.type) == 0 ? 1 : e.count; }

std::vector<std::uint32_t> AllValues(const TiffReadContext& c, const Entry& e,
                                     const std::uint8_t* data) {
    std::vector<std::uint32_t> values(ValueCount(e));
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = ValueAt(c, e.type, data, i);
    return values;
}

bool ReadHeader(TiffReadContext& c) {
    std::array<std::uint8_t, 8> head{};
    // Four bytes are enough to recognise the format; ReadDirectory asks for all eight, as the
    // directory's offset is in the last four.
    if (c.file.ReadAt(0, head) < 4) return false;
    if (head[0] == 'I' && head[1] == 'I' && LoadLe16(&head[2]) == 42) {
        c.bigEndian = false;
    } else if (head[0] == 'M' && head[1] == 'M' && head[2] == 0x00 && head[3] == 0x2A) {
        c.bigEndian = true;
    } else {
        return false;
    }
    return true;
}

bool ReadDirectory(TiffReadContext& c) {
    std::array<std::uint8_t, 8> head{};
    if (c.file.ReadAt(0, head) < 8) return false;
    c.ifdOffset = c.U32(&head[4]);
    std::array<std::uint8_t, 2> count{};
    if (c.file.ReadAt(c.ifdOffset, count) < 2) return false;
    c.entryCount = c.U16(count.data());
    // Every entry must lie inside the file before any is looked at.
    const std::uint64_t end =
        std::uint64_t{c.ifdOffset} + 2 + std::uint64_t{kEntryBytes} * c.entryCount;
    // With the directory at 8 and 10 entries, end is 8 + 2 + 120 = 130. The sum is 64-bit, so an
    // offset near 4 GB cannot wrap round and pass.
    return end <= c.file.Size();
}

void AssignBits(const TiffReadContext& c, const Entry& e, const std::uint8_t* data, bool inline_,
                TiffInfo& info) {
    const std::vector<std::uint32_t> v = AllValues(c, e, data);
    info.bitsCount = e.count;
    info.bitsUniform = true;
    // With a count of 0 the vector is empty, the loop never touches v[0], and the slots below
    // become 0.
    for (const std::uint32_t b : v) info.bitsUniform = info.bitsUniform && b == v[0];
    const auto at = [&](std::size_t i) {
        return static_cast<std::uint16_t>(i < v.size() ? v[i] : 0);
    };
    // The slot depends on where the values were stored, not on their number: inline, only the
    // first is kept, in the last slot. Grey plus alpha at 16 bits gives (0, 0, 0, 16), while RGB
    // at 8 bits stored as SHORTs gives (8, 8, 8, 0).
    if (inline_) {
        info.bits = {0, 0, 0, at(0)};
    } else {
        info.bits = {at(0), at(1), at(2), at(3)};
    }
}

void Assign(const TiffReadContext& c, const Entry& e, const std::uint8_t* data, bool inline_,
            TiffInfo& info) {
    // Value 0 can be loaded even when the count is 0, because data then points at the entry's own
    // 4-byte field.
    const std::uint32_t first = ValueAt(c, e.type, data, 0);
    const auto first16 = static_cast<std::uint16_t>(first);
    switch (e.tag) {
        case tiff::kImageWidth: info.width = first; break;
        case tiff::kImageLength: info.height = first; break;
        case tiff::kRowsPerStrip: info.rowsPerStrip = first; break;
        case tiff::kStripByteCounts:
            // For a table stored away from the entry this is the table's offset in the file, not a
            // byte count; the counts themselves are in strips.byteCounts.
            info.stripByteCounts = inline_ ? first : c.U32(e.field.data());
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
            // A rational needs 8 bytes, so it is never inline; any other form leaves the
            // resolution as it was.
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
        // Only the number of extra samples matters to the layout, not what they mean.
        case tiff::kExtraSamples: info.extraSamples = e.count; break;
        case tiff::kSampleFormat: {
            info.sampleFormat = first16;
            for (const std::uint32_t f : AllValues(c, e, data)) {
                // One value that differs is enough: formats 1, 1, 2 become kMixedFormat, which the
                // layout check then refuses.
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
    // The largest value means one strip for the whole image, as the layout takes the smaller of
    // this and the height.
    info.rowsPerStrip = 0xFFFFFFFF;
    info.resolutionUnit = 2;
    info.bigEndian = bigEndian;
    // Stays 0 without a BitsPerSample tag, which lets the layout check tell a missing tag from a
    // stored depth of 1.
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
}

}  // namespace

ReadStatus ReadTiffInfo(const ByteSource& file, TiffInfo& info) {
    TiffReadContext c{file};
    if (!ReadHeader(c)) return ReadStatus::BadFile;
    // Starts from the caller's info: width, height, stripOffset, stripByteCounts and the
    // resolutions are not reset, so they keep the caller's values when their tags are missing.
    TiffInfo out = info;
    Reset(out, c.bigEndian);
    bool ok = ReadDirectory(c);

    // At most 65,535 entries of 12 bytes, so under 800 KB; empty when the directory could not be
    // located.
    std::vector<std::uint8_t> entries(ok ? std::size_t{kEntryBytes} * c.entryCount : 0);
    if (ok && file.ReadAt(std::uint64_t{c.ifdOffset} + 2, entries) < entries.size()) ok = false;
    std::vector<std::uint8_t> data;
    // Kept apart from ok, which is the loop's condition: clearing ok inside the loop would end it
    // at the first bad entry.
    bool failed = false;
    for (std::size_t i = 0; ok && i < c.entryCount; ++i) {
        const std::uint8_t* p = entries.data() + kEntryBytes * i;
        Entry e;
        e.tag = c.U16(p);
        e.type = c.U16(p + 2);
        e.count = c.U32(p + 4);
        // Copied unswapped, since the byte order applies to each value and not to the field: in an
        // "MM" file the SHORT 8 is stored as 00 08 00 00.
        std::copy(p + 8, p + 12, e.field.begin());
        const TagUse use = UseOf(e.tag);
        if (use == TagUse::Skipped) continue;
        if (use == TagUse::Layout && e.type != tiff::kByte && e.type != tiff::kShort &&
            e.type != tiff::kLong) {
            failed = true;
            continue;
        }
        const std::uint64_t size = DataSize(e);
        if (size <= 4) {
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
        // The limit above bounds this allocation. The buffer is reused for the next entry, which
        // is fine because Assign copies what it keeps.
        data.assign(static_cast<std::size_t>(size), 0);
        if (file.ReadAt(c.U32(e.field.data()), data) < data.size()) {
            failed = true;
            continue;
        }
        Assign(c, e, data.data(), false, out);
    }
    if (failed) ok = false;
    // Handed over on failure too: the display check relies on it to report a compressed file whose
    // directory is damaged.
    info = out;
    return ok ? ReadStatus::Ok : ReadStatus::BadFile;
}

ReadStatus ReadTiffInfo(const std::string& path, TiffInfo& info) {
    auto file = FileSource::Open(path);
    return file ? ReadTiffInfo(*file, info) : ReadStatus::BadFile;
}

// Reads the slot that AssignBits fills for each kind: (0, 0, 0, 16) for grey gives 16, (8, 8, 8,
// 0) for RGB gives 8.
std::uint32_t TiffSampleBits(const TiffInfo& info) {
    if (info.photometric == tiff::kMinIsBlack) return info.bits[3];
    if (info.photometric == tiff::kRgb) return info.bits[0];
    return 0;
}

}  // namespace nivora
