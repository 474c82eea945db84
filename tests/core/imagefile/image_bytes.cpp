/*
 * Builds small TIFF and BMP files in memory, byte by byte, and moves them to and from a scratch
 * directory. Both builders work out the layout first, allocate a zeroed head of that size, fill in
 * the fields by offset and append the pixel bytes as given. They do not check that the values fit
 * together, so a test can describe a damaged or unsupported file as easily as a good one. TIFF
 * comes in either byte order, BMP in little-endian only.
 */
#include "image_bytes.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace nivora::test {
namespace {

// Keeps the low 16 bits of v. The buffer must already reach at + 1, since the index is not
// checked.
void Put16(Bytes& b, std::size_t at, std::uint32_t v, bool be) {
    if (be) {
        b[at] = static_cast<std::uint8_t>(v >> 8);
        b[at + 1] = static_cast<std::uint8_t>(v);
    } else {
        b[at] = static_cast<std::uint8_t>(v);
        b[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v, bool be) {
    for (int i = 0; i < 4; ++i) {
        // Big-endian puts the top byte first, with shifts 24, 16, 8, 0; little-endian runs 0, 8,
        // 16, 24.
        const int shift = be ? 24 - 8 * i : 8 * i;
        b[at + i] = static_cast<std::uint8_t>(v >> shift);
    }
}

// Bytes per item of a TIFF field type. Types not listed, among them the 32-bit integer type 4,
// count as 4.
std::uint32_t TypeSize(std::uint16_t type) {
    switch (type) {
        case 1:
        case 2:
        case 6:
        case 7: return 1;
        case 3:
        case 8: return 2;
        case 5:
        case 10:
        case 12: return 8;
        default: return 4;
    }
}

}  // namespace

// Lays the file out as an 8-byte header, the directory, the values too long for their entry, then
// the pixels. Entries keep the order given, so the caller sorts the tags.
Bytes BuildTiff(bool be, const std::vector<TiffEntry>& entries, const Bytes& pixels) {
    // Entry count, 12 bytes per entry, offset of the next directory. Nine entries take 2 + 108 + 4
    // = 114 bytes.
    const std::size_t ifdBytes = 2 + 12 * entries.size() + 4;
    std::size_t extra = 0;
    // This pass only adds up sizes, because the pixel offset must be known before any entry can
    // refer to it. It has to agree with the size rule in the writing loop. Three 16-bit values
    // take 6 bytes, so nine entries with one such field put the pixels at 8 + 114 + 6 = 128.
    for (const TiffEntry& e : entries) {
        const std::size_t size =
            TypeSize(e.type) * (e.type == 5 ? e.values.size() / 2 : e.values.size());
        if (size > 4) extra += size;
    }
    const std::size_t pixelAt = 8 + ifdBytes + extra;
    // The zero fill also serves as the next-directory offset, which ends the chain, and as the
    // unused bytes of short values.
    Bytes b(pixelAt, 0);
    b[0] = b[1] = be ? 'M' : 'I';
    Put16(b, 2, 42, be);
    Put32(b, 4, 8, be);
    Put16(b, 8, static_cast<std::uint32_t>(entries.size()), be);
    std::size_t out = 8 + ifdBytes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TiffEntry& e = entries[i];
        const std::size_t at = 10 + 12 * i;
        const std::uint32_t n = e.type == 5 ? static_cast<std::uint32_t>(e.values.size() / 2)
                                            : static_cast<std::uint32_t>(e.values.size());
        Put16(b, at, e.tag, be);
        Put16(b, at + 2, e.type, be);
        // A nonzero count overrides the real one in the file only. The layout below still uses n,
        // so an entry can claim more or fewer values than it has.
        Put32(b, at + 4, e.count != 0 ? e.count : n, be);
        const std::size_t size = TypeSize(e.type) * n;
        std::size_t dst = at + 8;
        // Up to 4 bytes sit in the entry itself, as with two 16-bit values; longer data goes to
        // the next free place and the entry holds its offset.
        if (size > 4) {
            Put32(b, at + 8, static_cast<std::uint32_t>(out), be);
            dst = out;
            out += size;
        }
        // A type 5 item is two 32-bit numbers, which values lists one after the other.
        const std::uint32_t step = e.type == 5 ? 4 : TypeSize(e.type);
        for (std::size_t k = 0; k < e.values.size(); ++k) {
            // Values from kPixelOffset up to its span stand for places in the pixel data:
            // kPixelOffset + 10 becomes pixelAt + 10. The subtraction is unsigned, so smaller
            // values wrap to huge ones and one comparison covers both ends.
            const std::uint32_t v =
                e.values[k] - kPixelOffset < kPixelOffsetSpan
                    ? static_cast<std::uint32_t>(pixelAt) + (e.values[k] - kPixelOffset)
                    : e.values[k];
            if (step == 1) b[dst + k] = static_cast<std::uint8_t>(v);
            else if (step == 2) Put16(b, dst + 2 * k, v, be);
            else Put32(b, dst + 4 * k, v, be);
        }
    }
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// Describes the whole image as a single strip. The strip's byte count is the size of the pixels
// passed in, not one computed from width, height and bits.
Bytes SimpleTiff(bool be, std::uint32_t width, std::uint32_t height,
                 const std::vector<std::uint32_t>& bits, std::uint16_t photometric,
                 const Bytes& pixels, std::uint16_t compression) {
    return BuildTiff(be,
                     {{256, 4, {width}},
                      {257, 4, {height}},
                      {258, 3, bits},
                      {259, 3, {compression}},
                      {262, 3, {photometric}},
                      {273, 4, {kPixelOffset}},
                      {277, 3, {static_cast<std::uint32_t>(bits.size())}},
                      {278, 4, {height}},
                      {279, 4, {static_cast<std::uint32_t>(pixels.size())}}},
                     pixels);
}

Bytes Pack16(const std::vector<std::uint16_t>& values, bool be) {
    Bytes b(2 * values.size());
    for (std::size_t i = 0; i < values.size(); ++i) Put16(b, 2 * i, values[i], be);
    return b;
}

Bytes BuildBmp(const BmpSpec& s) {
    // 0 means a full palette of 256. A larger number also gets 256 entries, but the header keeps
    // the number asked for, which lets a test state an invalid one.
    const std::uint32_t entries = s.clrUsed == 0 || s.clrUsed > 256 ? 256 : s.clrUsed;
    const std::uint32_t paletteBytes = s.bitCount == 8 ? 4 * entries : 0;
    const std::uint32_t off = 14 + s.infoSize + paletteBytes;
    Bytes b(off, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(off + s.pixels.size()), false);
    Put32(b, 10, off, false);
    Put32(b, 14, s.infoSize, false);
    Put32(b, 18, static_cast<std::uint32_t>(s.width), false);
    // A negative height, which marks top-down rows, is stored as its two's complement: -2 becomes
    // 0xFFFFFFFE.
    Put32(b, 22, static_cast<std::uint32_t>(s.height), false);
    Put16(b, 26, 1, false);
    Put16(b, 28, s.bitCount, false);
    Put32(b, 30, s.compression, false);
    Put32(b, 34, static_cast<std::uint32_t>(s.pixels.size()), false);
    if (s.bitCount == 8) {
        Put32(b, 46, s.clrUsed, false);
        // The palette follows the info header, whatever its size.
        const std::size_t at = 14 + s.infoSize;
        for (std::size_t i = 0; i < entries; ++i) {
            // Entries beyond the given palette are black.
            const std::uint32_t rgb = i < s.palette.size() ? s.palette[i] : 0;
            b[at + 4 * i] = static_cast<std::uint8_t>(rgb);
            b[at + 4 * i + 1] = static_cast<std::uint8_t>(rgb >> 8);
            b[at + 4 * i + 2] = static_cast<std::uint8_t>(rgb >> 16);
        }
    }
    b.insert(b.end(), s.pixels.begin(), s.pixels.end());
    return b;
}

Bytes Bmp24Rows(const std::vector<std::uint8_t>& bgr, std::uint32_t width, std::uint32_t height) {
    // Rows are padded to a multiple of 4. As 3w + w is divisible by 4, the padding is w % 4: width
    // 5 gives 15 + 1 = 16 bytes.
    const std::size_t rowBytes = 3 * width + width % 4;
    Bytes rows(rowBytes * height, 0);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::size_t i = 0; i < 3 * width; ++i)
            rows[(height - 1 - y) * rowBytes + i] = bgr[y * 3 * width + i];
    }
    return rows;
}

ScratchDir::ScratchDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/nivora-test.XXXXXX";
    // mkdtemp replaces the X's in place, so it needs the writable buffer. On failure root_ stays
    // empty, which tells the destructor to delete nothing.
    if (::mkdtemp(pattern.data()) != nullptr) root_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadBytes(const std::string& path) {
    // Opened at the end so that tellg gives the size. A file that cannot be opened reads as empty.
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) return {};
    Bytes b(static_cast<std::size_t>(f.tellg()));
    f.seekg(0);
    f.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return b;
}

std::uint16_t Le16(const Bytes& b, std::size_t at) {
    // at() throws when the data is too short, so a truncated file fails the test instead of
    // reading past the buffer.
    return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}

std::uint32_t Le32(const Bytes& b, std::size_t at) {
    // The upper half is widened first, because a 16-bit value is promoted to int and 0x8000 << 16
    // does not fit there.
    return Le16(b, at) | (static_cast<std::uint32_t>(Le16(b, at + 2)) << 16);
}

}  // namespace nivora::test
