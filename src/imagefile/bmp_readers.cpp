#include "imagefile/bmp_readers.h"

#include <array>
#include <atomic>
#include <cstring>
#include <vector>

#include "imagefile/bmp_format.h"
#include "imagefile/pixel_plan.h"

namespace nivora {
namespace {

using Palette = std::array<std::uint8_t, kBmpPaletteEntries * 4>;

// The fourth byte of each source pixel is dropped.
void Row32(const std::uint8_t* src, std::uint32_t width, std::uint8_t* dst) {
    for (std::uint32_t x = 0; x < width; ++x, src += 4, dst += 3) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
    }
}

// Gives back the largest index of the row, which the caller holds against the palette size.
std::uint8_t Row8(const std::uint8_t* src, std::uint32_t width, const Palette& palette,
                  std::uint8_t* dst) {
    std::uint8_t largest = 0;
    for (std::uint32_t x = 0; x < width; ++x, dst += 3) {
        const std::uint8_t* entry = &palette[src[x] * 4u];
        dst[0] = entry[0];
        dst[1] = entry[1];
        dst[2] = entry[2];
        largest = src[x] > largest ? src[x] : largest;
    }
    return largest;
}

// Every stored row must be there; only the padding after the last row's pixels may be
// missing, as some writers leave it off. A cut-short file would otherwise be shown with
// made-up black rows.
ReadStatus CheckRowsPresent(std::uint64_t fileSize, std::uint64_t offset, std::uint64_t rowBytes,
                            std::uint64_t pixelBytes, std::uint32_t height) {
    const std::uint64_t needed = rowBytes * (height - 1) + pixelBytes;
    if (offset > fileSize || fileSize - offset < needed) return ReadStatus::BadFile;
    return ReadStatus::Ok;
}

}  // namespace

ReadStatus PlanBmpPixels(const ByteSource& source, const BmpPixelLayout& layout,
                         std::uint16_t bitCount) {
    const ReadStatus sides = CheckImageSides(layout.width, layout.height);
    if (sides != ReadStatus::Ok) return sides;
    const std::uint64_t rowBytes = BmpRowBytes(bitCount, layout.width);
    if (rowBytes == 0) return ReadStatus::Unsupported;
    // The pixels start after the headers and, for 8 bits, after the palette: an offset inside
    // them would show header bytes as pixels.
    std::uint64_t headersEnd = layout.paletteOffset;
    if (bitCount == 8) {
        if (layout.paletteEntries == 0 || layout.paletteEntries > kBmpPaletteEntries)
            return ReadStatus::BadFile;
        if (layout.paletteOffset + 4 * layout.paletteEntries > source.Size())
            return ReadStatus::BadFile;
        headersEnd += 4 * std::uint64_t{layout.paletteEntries};
    }
    if (layout.offBits < headersEnd) return ReadStatus::BadFile;
    const std::uint64_t pixelBytes = std::uint64_t{layout.width} * (bitCount / 8);
    return CheckRowsPresent(source.Size(), layout.offBits, rowBytes, pixelBytes, layout.height);
}

ReadStatus ReadBmpDisplayRows(const ByteSource& source, const BmpPixelLayout& layout,
                              std::uint16_t bitCount, DisplayRowSink* sink,
                              std::uint8_t& isColour) {
    const ReadStatus planned = PlanBmpPixels(source, layout, bitCount);
    if (planned != ReadStatus::Ok) return planned;
    DiscardRows discard;
    DisplayRowSink& out = sink ? *sink : discard;
    if (!out.Begin(layout.width, layout.height)) return ReadStatus::BadFile;

    Palette palette{};
    if (bitCount == 8)
        source.ReadAtZeroFilled(layout.paletteOffset, {palette.data(), 4 * layout.paletteEntries});
    const std::size_t rowBytes = BmpRowBytes(bitCount, layout.width);
    const std::size_t displayBytes = 3 * std::size_t{layout.width};
    std::atomic<bool> colour{false};
    std::atomic<bool> ok{true};
    ForEachRowBlock(
        source, layout.offBits, rowBytes, layout.height,
        [&](const std::uint8_t* rows, std::uint32_t first, std::uint32_t count, std::size_t lane) {
            if (!ok) return;
            // Display rows are top-down: a bottom-up block is turned over.
            const std::uint32_t top = layout.topDown ? first : layout.height - first - count;
            const RowBlock block = out.Reserve(top, count, lane);
            if (block.first == nullptr) {
                ok = false;
                return;
            }
            for (std::uint32_t r = 0; r < count; ++r) {
                const std::uint8_t* src = rows + (layout.topDown ? r : count - 1 - r) * rowBytes;
                std::uint8_t* dst = block.Row(r);
                if (bitCount == 32) {
                    Row32(src, layout.width, dst);
                } else if (bitCount == 8) {
                    // An index past the palette has no colour the file gives.
                    if (Row8(src, layout.width, palette, dst) >= layout.paletteEntries) ok = false;
                } else {
                    std::memcpy(dst, src, displayBytes);
                }
                if (!colour && AnyColourPixel(dst, layout.width)) colour = true;
            }
            if (!out.Commit(lane)) ok = false;
        });
    if (!ok) return ReadStatus::BadFile;
    isColour = colour ? 1 : 0;
    return ReadStatus::Ok;
}

}  // namespace nivora
