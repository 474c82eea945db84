/*
 * Builds each sample file in memory from a small spec, damages some by cutting the end or
 * overwriting header bytes, and stores it with the result its conversion must give. The intact
 * good24 and good16 are the bases for much of the damage and are listed as accepted rows
 * themselves, so a reader that refused everything would fail too. Bytes patched into a finished
 * file rely on fixed layouts: 54 bytes of BMP headers before any palette, and a TIFF directory at
 * offset 8. The returned rows own their bytes, so the working buffers can be changed after a row
 * is added.
 */
#include "malformed_inputs.h"

#include <string>

namespace nivora::test {
namespace {

// The two refusals are not interchangeable: kBad goes with contents that contradict themselves or
// the file's length, kNo with sides over 65535, sample layouts outside the supported set and
// claims no codec could meet.
constexpr ConvertResult kOk = ConvertResult::Success;
constexpr ConvertResult kBad = ConvertResult::InvalidFile;
constexpr ConvertResult kNo = ConvertResult::NotSupported;

// clrUsed stays at 256, so an 8-bit file carries a 1024-byte palette and its pixels start at 54 +
// 1024 = 1078. The caller supplies the row padding.
Bytes Bmp(std::int32_t w, std::int32_t h, std::uint16_t bits, Bytes pixels) {
    BmpSpec s;
    s.width = w;
    s.height = h;
    s.bitCount = bits;
    s.pixels = std::move(pixels);
    return BuildBmp(s);
}

// Writes low byte first, as BMP and "II" TIFF store numbers. There is no bounds check, so at + 4
// must not exceed the size.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

Bytes Cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

// Always little-endian and uncompressed, which is what lets the byte patches below put the low
// byte first.
Bytes Tiff(std::uint32_t w, std::uint32_t h, std::vector<std::uint32_t> bits,
           std::uint16_t photometric, Bytes pixels) {
    return SimpleTiff(false, w, h, bits, photometric, pixels);
}

}  // namespace

// Names must be unique within a reader and valid as file names, since a repeated name would
// overwrite the earlier file in the corpus folder.
std::vector<MalformedInput> MalformedInputs() {
    std::vector<MalformedInput> rows;
    const auto bmp = [&](std::string name, Bytes bytes, ConvertResult r) {
        rows.push_back({std::move(name), Reader::Bmp, std::move(bytes), r, false});
    };
    // sample defaults to false, so an accepted row still expects WriteSampleFile to fail unless it
    // says true.
    const auto tiff = [&](std::string name, Bytes bytes, ConvertResult r, bool sample = false) {
        rows.push_back({std::move(name), Reader::Tiff, std::move(bytes), r, sample});
    };

    // Three 24-bit pixels take 9 bytes, padded to 12, so the file is 54 + 24 = 78 bytes long.
    const Bytes good24 = Bmp(3, 2, 24, Bytes(2 * 12, 0x40));
    bmp("bmp-empty", {}, kBad);
    bmp("bmp-file-header-cut", Cut(good24, 13), kBad);
    bmp("bmp-info-header-cut", Cut(good24, 30), kBad);
    bmp("bmp-width-0", Bmp(0, 2, 24, Bytes(8)), kBad);
    bmp("bmp-height-0", Bmp(3, 0, 24, Bytes(8)), kBad);
    bmp("bmp-width-negative", Bmp(-3, 2, 24, Bytes(24)), kBad);
    // INT32_MIN has no positive counterpart in 32 bits, so a reader that simply negates a top-down
    // height would overflow here.
    bmp("bmp-height-int-min", Bmp(3, INT32_MIN, 24, Bytes(24)), kNo);
    // One past the largest accepted side: 65536 is kNo, while 65535 in the next row passes that
    // limit and fails as kBad because the pixels are not there.
    bmp("bmp-width-65536", Bmp(65536, 1, 8, Bytes(64)), kNo);
    bmp("bmp-65535-square-in-100-bytes", Bmp(65535, 65535, 24, Bytes(46)), kBad);
    bmp("bmp-20000-square-8-bit-unearned", Bmp(20000, 20000, 8, Bytes(4000)), kBad);
    Bytes offPast = good24;
    Put32(offPast, 10, static_cast<std::uint32_t>(offPast.size()));
    bmp("bmp-offbits-at-end", offPast, kBad);
    // The previous row took its own copy, so patching the same buffer again leaves it unchanged.
    Put32(offPast, 10, 0xFFFFFFFF);
    bmp("bmp-offbits-max", offPast, kBad);
    // Every row must be in the file; only the last row's padding may be left off.
    bmp("bmp-pixels-cut-short", Cut(good24, good24.size() - 5), kBad);
    // Two of the pixel's four bytes remain, and unlike padding they may not be missing.
    bmp("bmp-32-bit-pixel-half-there", Cut(Bmp(1, 1, 32, Bytes(4, 9)), 54 + 2), kBad);
    // Leaves 21 pixel bytes: a full row of 12 and the 9 that carry pixels in the last one. The cut
    // by 5 above leaves 19, which loses two of those 9.
    bmp("bmp-last-row-padding-missing", Cut(good24, good24.size() - 3), kOk);
    // Pixels that would start inside the headers or the palette.
    for (const std::uint32_t off : {0u, 1u, 20u, 54u + 512u}) {
        Bytes inside = Bmp(4, 1, 8, {1, 2, 3, 4});
        Put32(inside, 10, off);
        bmp("bmp-8-bit-offbits-" + std::to_string(off), inside, kBad);
    }
    Bytes inHeader = good24;
    Put32(inHeader, 10, 20);
    bmp("bmp-24-bit-offbits-20", inHeader, kBad);
    BmpSpec twoEntries;
    twoEntries.width = 4;
    twoEntries.bitCount = 8;
    twoEntries.palette = {0x0A0A0A, 0x141414};
    twoEntries.clrUsed = 2;
    twoEntries.pixels = {2, 3, 4, 5};
    // With two palette entries only indices 0 and 1 exist, so all four pixels, 2 to 5, point past
    // the palette.
    bmp("bmp-8-bit-index-past-2-entries", BuildBmp(twoEntries), kBad);
    bmp("bmp-8-bit-palette-cut", Cut(Bmp(2, 1, 8, Bytes(4, 1)), 54 + 10), kBad);
    bmp("bmp-8-bit-top-indices", Bmp(4, 1, 8, {255, 254, 0, 1}), kOk);
    bmp("bmp-24-bit-3x2", good24, kOk);

    const Bytes good16 = Tiff(3, 2, {16}, 1, Bytes(12, 0x11));
    tiff("tiff-header-only", {'I', 'I', 42, 0}, kBad);
    Bytes ifdPast = good16;
    Put32(ifdPast, 4, 0x7FFFFFF0);
    tiff("tiff-ifd-offset-past-end", ifdPast, kBad);
    Bytes bigCount = good16;
    // Bytes 8 and 9 are the directory's entry count; 65535 entries of 12 bytes would need 786420
    // bytes.
    bigCount[8] = 0xFF;
    bigCount[9] = 0xFF;
    tiff("tiff-entry-count-beyond-file", bigCount, kBad);
    Bytes tagPast =
        BuildTiff(false, {{256, 4, {1}}, {257, 4, {1}}, {258, 3, {8, 8, 8}}, {262, 3, {2}}}, {});
    tagPast.resize(tagPast.size() - 6);  // the three BitsPerSample values are gone
    tiff("tiff-tag-data-past-end", tagPast, kBad);
    tiff("tiff-strip-offset-past-end",
         BuildTiff(
             false,
             {{256, 4, {2}}, {257, 4, {2}}, {258, 3, {8}}, {262, 3, {1}}, {273, 4, {0x10000000}}},
             Bytes(4)),
         kBad);
    tiff("tiff-width-0", Tiff(0, 2, {8}, 1, Bytes(4)), kBad);
    tiff("tiff-height-0", Tiff(2, 0, {16}, 1, Bytes(4)), kBad);
    tiff("tiff-width-70000", Tiff(70000, 1, {8}, 1, Bytes(64)), kNo);
    tiff("tiff-sides-max-u32", Tiff(0xFFFFFFFF, 0xFFFFFFFF, {16}, 1, Bytes(64)), kNo);
    tiff("tiff-65535-square-rgb16-unearned", Tiff(65535, 65535, {16, 16, 16}, 2, Bytes(64)), kBad);
    tiff("tiff-20000-square-8-bit-unearned", Tiff(20000, 20000, {8}, 1, Bytes(4000)), kBad);
    // The two outputs differ here: the display bitmap is still made from a file missing 3 bytes,
    // but the sample file is refused.
    tiff("tiff-16-bit-pixels-cut-short", Cut(good16, good16.size() - 3), kOk, false);
    // Three 12-bit samples fill 4.5 bytes, stored as 5. Cutting one leaves the third sample
    // incomplete, and the display conversion must still succeed.
    const Bytes odd12 = Tiff(3, 1, {12}, 1, {1, 2, 3, 4, 5});
    tiff("tiff-12-bit-odd-count-cut", Cut(odd12, odd12.size() - 1), kOk);
    // The strips lie inside their own offset table.
    tiff("tiff-2049-strips-inside-their-table",
         BuildTiff(false,
                   {{256, 4, {1}},
                    {257, 4, {1}},
                    {258, 3, {8}},
                    {262, 3, {1}},
                    {273, 4, std::vector<std::uint32_t>(2049, 200)}},
                   Bytes(1)),
         kBad);
    // Type 12 values take 8 bytes each, so 0xFFFFFFFF of them exceed 32 bits; a wrapped product
    // would be 0xFFFFFFF8.
    Bytes hugeCount = BuildTiff(
        false,
        {{256, 4, {1}}, {257, 4, {1}}, {258, 3, {8}}, {262, 3, {1}}, {273, 12, {0, 0}, 0xFFFFFFFF}},
        Bytes(1));
    tiff("tiff-tag-count-overflows", hugeCount, kBad);
    tiff("tiff-bits-0", Tiff(1, 1, {0}, 1, Bytes(1)), kNo);
    tiff("tiff-rgb-one-bits-value", Tiff(1, 1, {8}, 2, Bytes(3)), kNo);
    // Tiles and planes whose tables or sizes say more than the file holds.
    const auto tiled = [](std::uint32_t tw, std::uint32_t tl, std::vector<std::uint32_t> offsets,
                          Bytes pixels) {
        // TileOffsets must stay the eighth entry, because hugeTiles patches its count at 8 + 2 + 7
        // * 12 + 4 = 98.
        return BuildTiff(false,
                         {{256, 4, {5}},
                          {257, 4, {3}},
                          {258, 3, {16}},
                          {262, 3, {1}},
                          {277, 3, {1}},
                          {322, 4, {tw}},
                          {323, 4, {tl}},
                          {324, 4, std::move(offsets)}},
                         std::move(pixels));
    };
    // The 5 x 3 image needs two tiles across and one down; each holds 4 x 4 samples of 2 bytes, so
    // the second starts 32 bytes after the first.
    tiff("tiff-tiles-4x4", tiled(4, 4, {kPixelOffset, kPixelOffset + 32}, Bytes(64, 0x21)), kOk,
         true);
    tiff("tiff-tile-65536-wide", tiled(65536, 1, {kPixelOffset}, Bytes(64)), kNo);
    tiff("tiff-tile-0-long", tiled(16, 0, {kPixelOffset}, Bytes(64)), kBad);
    tiff("tiff-tiles-unearned", tiled(4096, 4096, {kPixelOffset}, Bytes(64)), kBad);
    tiff("tiff-tile-offset-past-end", tiled(4, 4, {kPixelOffset, 0x7FFFFFFF}, Bytes(16)), kBad);
    Bytes hugeTiles = tiled(1, 1, {0}, Bytes(8));
    hugeTiles[8 + 2 + 7 * 12 + 4] = 0xFF;  // TileOffsets count: 0x00FF0001 values
    hugeTiles[8 + 2 + 7 * 12 + 6] = 0xFF;
    tiff("tiff-tile-table-over-limit", hugeTiles, kBad);
    // Tag 284 set to 2 stores each colour plane separately, which needs three strips. The 6 bytes
    // would suffice, but only one offset is given.
    tiff("tiff-planes-missing",
         BuildTiff(false,
                   {{256, 4, {2}},
                    {257, 4, {1}},
                    {258, 3, {8, 8, 8}},
                    {262, 3, {2}},
                    {273, 4, {kPixelOffset}},
                    {277, 3, {3}},
                    {284, 3, {2}}},
                   Bytes(6)),
         kBad);
    // Pixel data read from the file's own structure: each would show it as pixels.
    const auto grey2x2 = [](std::vector<std::uint32_t> offsets, std::uint32_t rowsPerStrip) {
        return BuildTiff(false,
                         {{256, 4, {2}},
                          {257, 4, {2}},
                          {258, 3, {8}},
                          {262, 3, {1}},
                          {273, 4, std::move(offsets)},
                          {278, 4, {rowsPerStrip}}},
                         Bytes(4, 0x33));
    };
    tiff("tiff-strip-at-0", grey2x2({0}, 2), kBad);
    tiff("tiff-strip-over-header", grey2x2({4}, 2), kBad);
    tiff("tiff-strip-over-directory", grey2x2({12}, 2), kBad);
    // Each strip is one row of 2 bytes, so starting 1 byte apart makes them share a byte. The next
    // row stores the strips in reverse order without overlap, which is allowed.
    tiff("tiff-strips-overlapping", grey2x2({kPixelOffset, kPixelOffset + 1}, 1), kBad);
    tiff("tiff-strips-apart", grey2x2({kPixelOffset + 2, kPixelOffset}, 1), kOk);
    tiff("tiff-compression-0-8-bit", SimpleTiff(false, 2, 2, {8}, 1, Bytes(4), 0), kBad);
    tiff("tiff-compression-0-16-bit", SimpleTiff(false, 2, 1, {16}, 1, Bytes(4), 0), kBad);
    // A Compression entry with no values is refused, although the accepted tile file above has no
    // such entry at all.
    tiff("tiff-compression-without-value",
         BuildTiff(false,
                   {{256, 4, {1}}, {257, 4, {1}}, {258, 3, {8}}, {259, 3, {}}, {262, 3, {1}},
                    {273, 4, {kPixelOffset}}},
                   Bytes(1)),
         kBad);
    // Compressed pieces: cut short, or claiming more than any codec makes of their bytes.
    tiff("tiff-lzw-piece-past-end", SimpleTiff(false, 4, 4, {8}, 1, Bytes(2), 5), kBad);
    // Claims 60000 x 60000 x 2 = 7.2 billion bytes from 8; deflate expands by roughly 1000 to 1 at
    // best.
    tiff("tiff-deflate-bomb",
         BuildTiff(false,
                   {{256, 4, {60000}}, {257, 4, {60000}}, {258, 3, {16}}, {259, 3, {8}},
                    {262, 3, {1}}, {273, 4, {kPixelOffset}}, {279, 4, {8}}},
                   Bytes(8)),
         kNo);
    tiff("tiff-16-bit-3x2", good16, kOk, true);
    return rows;
}

}  // namespace nivora::test
