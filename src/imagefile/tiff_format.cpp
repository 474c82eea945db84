#include "imagefile/tiff_format.h"

#include <array>
#include <vector>

#include "imagefile/byte_order.h"

namespace nivora {
namespace {

constexpr std::uint32_t kEntryBytes = 12;

struct Entry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::array<std::uint8_t, 4> field{};  // the value-or-offset bytes as stored
};

struct TiffReadContext {
    const ByteSource& file;
    bool bigEndian = false;
    std::uint32_t ifdOffset = 0;
    std::uint16_t entryCount = 0;

    std::uint16_t U16(const std::uint8_t* p) const { return bigEndian ? LoadBe16(p) : LoadLe16(p); }
    std::uint32_t U32(const std::uint8_t* p) const { return bigEndian ? LoadBe32(p) : LoadLe32(p); }
};

std::uint32_t TypeSize(std::uint16_t type) {
    switch (type) {
        case 1:
        case 2:
        case 6:
        case 7: return 1;
        case 3:
        case 8: return 2;
        case 4:
        case 9:
        case 11: return 4;
        case 5:
        case 10:
        case 12: return 8;
        default: return 0;  // unknown: the entry counts as 4 bytes in total
    }
}

std::uint64_t DataSize(const Entry& e) {
    const std::uint32_t size = TypeSize(e.type);
    return size == 0 ? 4 : std::uint64_t{size} * e.count;
}

bool IsReadTag(std::uint16_t tag) {
    switch (tag) {
        case 256:
        case 257:
        case 258:
        case 259:
        case 262:
        case 273:
        case 278:
        case 279:
        case 282:
        case 283:
        case 296:
        case 320: return true;
        default: return false;
    }
}

// Value number i of an entry's data, decoded by type in the file's byte order.
std::uint32_t ValueAt(const TiffReadContext& c, std::uint16_t type, const std::uint8_t* data,
                      std::size_t i) {
    switch (TypeSize(type)) {
        case 1: return data[i];
        case 2: return c.U16(data + 2 * i);
        case 8: return c.U32(data + 8 * i);  // the numerator of a rational
        default: return c.U32(data + 4 * i);
    }
}

bool ReadHeader(TiffReadContext& c) {
    std::array<std::uint8_t, 8> head{};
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
    return end <= c.file.Size();
}

void Assign(const TiffReadContext& c, const Entry& e, const std::uint8_t* data, bool inline_,
            TiffInfo& info) {
    const std::uint32_t first = ValueAt(c, e.type, data, 0);
    switch (e.tag) {
        case 256: info.width = first; break;
        case 257: info.height = first; break;
        case 278: info.rowsPerStrip = first; break;
        case 279: info.stripByteCounts = inline_ ? first : c.U32(e.field.data()); break;
        case 258:
            if (inline_) {
                info.bits = {0, 0, 0, static_cast<std::uint16_t>(first)};
            } else {
                const std::size_t n = e.count;
                info.bits = {static_cast<std::uint16_t>(ValueAt(c, e.type, data, 0)),
                             static_cast<std::uint16_t>(n > 1 ? ValueAt(c, e.type, data, 1) : 0),
                             static_cast<std::uint16_t>(n > 2 ? ValueAt(c, e.type, data, 2) : 0),
                             static_cast<std::uint16_t>(n > 3 ? ValueAt(c, e.type, data, 3) : 0)};
            }
            break;
        case 259: info.compression = static_cast<std::uint16_t>(first); break;
        case 262: info.photometric = static_cast<std::uint16_t>(first); break;
        case 296: info.resolutionUnit = static_cast<std::uint16_t>(first); break;
        case 273: info.stripOffset = first; break;
        case 282:
        case 283:
            if (!inline_ && TypeSize(e.type) == 8) {
                auto& r = e.tag == 282 ? info.xResolution : info.yResolution;
                r = {c.U32(data), c.U32(data + 4)};
            }
            break;
        default: break;  // 320: read for its size only
    }
}

}  // namespace

bool ReadTiffInfo(const ByteSource& file, TiffInfo& info) {
    TiffReadContext c{file};
    if (!ReadHeader(c)) return false;
    TiffInfo out = info;
    out.bits = {1, 1, 1, 1};
    out.compression = 1;
    out.photometric = 0;
    out.rowsPerStrip = 0xFFFFFFFF;
    out.resolutionUnit = 2;
    out.bigEndian = c.bigEndian;
    bool ok = ReadDirectory(c);

    std::vector<std::uint8_t> entries(ok ? std::size_t{kEntryBytes} * c.entryCount : 0);
    if (ok && file.ReadAt(std::uint64_t{c.ifdOffset} + 2, entries) < entries.size()) ok = false;
    std::vector<std::uint8_t> data;
    bool failed = false;
    for (std::size_t i = 0; ok && i < c.entryCount; ++i) {
        const std::uint8_t* p = entries.data() + kEntryBytes * i;
        Entry e;
        e.tag = c.U16(p);
        e.type = c.U16(p + 2);
        e.count = c.U32(p + 4);
        std::copy(p + 8, p + 12, e.field.begin());
        if (!IsReadTag(e.tag)) continue;
        const std::uint64_t size = DataSize(e);
        if (size <= 4) {
            Assign(c, e, e.field.data(), true, out);
            continue;
        }
        // An oversized tag, or one whose values lie past the end of the file, fails the read
        // but only its own entry is skipped: the tags after it (Compression among them)
        // still say what the file is.
        if (size > kMaxTiffTagDataBytes) {
            failed = true;
            continue;
        }
        data.assign(static_cast<std::size_t>(size), 0);
        if (file.ReadAt(c.U32(e.field.data()), data) < data.size()) {
            failed = true;
            continue;
        }
        Assign(c, e, data.data(), false, out);
    }
    if (failed) ok = false;
    info = out;
    return ok;
}

bool ReadTiffInfo(const std::string& path, TiffInfo& info) {
    auto file = FileSource::Open(path);
    return file && ReadTiffInfo(*file, info);
}

std::uint32_t TiffSampleBits(const TiffInfo& info) {
    if (info.photometric == 1) return info.bits[3];
    if (info.photometric == 2) return info.bits[0];
    return 0;
}

}  // namespace nivora
