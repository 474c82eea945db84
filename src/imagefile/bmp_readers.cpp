#include "imagefile/bmp_readers.h"

#include <array>

#include "imagefile/bmp_format.h"
#include "imagefile/pixel_plan.h"

namespace nivora {
namespace {

// Checks the buffer and the file for a reader of the given depth; the stages below then only
// decode.
ReadStatus Plan(const ByteSource& source, const BmpPixelLayout& layout, std::uint32_t bitCount,
                std::span<std::uint16_t> out) {
    const ReadStatus sides = CheckImageSides(layout.width, layout.height);
    if (sides != ReadStatus::Ok) return sides;
    if (out.size() / 3 / layout.width < layout.height) return ReadStatus::BadFile;
    const std::uint64_t bytes = BmpRowBytes(bitCount, layout.width) * layout.height;
    return CheckPixelDataPresent(source.Size(), layout.offBits, bytes);
}

std::size_t TargetRow(const BmpPixelLayout& layout, std::uint32_t fileRow) {
    return layout.topDown ? fileRow : layout.height - 1 - fileRow;
}

}  // namespace

ReadStatus ReadBmp32Pixels(const ByteSource& source, const BmpPixelLayout& layout,
                           std::span<std::uint16_t> out) {
    const ReadStatus planned = Plan(source, layout, 32, out);
    if (planned != ReadStatus::Ok) return planned;
    const std::size_t rowBytes = BmpRowBytes(32, layout.width);
    const std::size_t rowSamples = 3 * std::size_t{layout.width};
    ForEachRowBlock(source, layout.offBits, rowBytes, layout.height,
                    [&](const std::uint8_t* rows, std::uint32_t first, std::uint32_t count) {
                        for (std::uint32_t r = 0; r < count; ++r) {
                            const std::uint8_t* src = rows + r * rowBytes;
                            std::uint16_t* dst = out.data() + TargetRow(layout, first + r) * rowSamples;
                            for (std::uint32_t x = 0; x < layout.width; ++x, src += 4, dst += 3) {
                                dst[0] = src[0];
                                dst[1] = src[1];
                                dst[2] = src[2];
                            }
                        }
                    });
    return ReadStatus::Ok;
}

ReadStatus ReadBmp24Pixels(const ByteSource& source, const BmpPixelLayout& layout,
                           std::span<std::uint16_t> out) {
    const ReadStatus planned = Plan(source, layout, 24, out);
    if (planned != ReadStatus::Ok) return planned;
    const std::size_t rowBytes = BmpRowBytes(24, layout.width);
    const std::size_t rowSamples = 3 * std::size_t{layout.width};
    ForEachRowBlock(source, layout.offBits, rowBytes, layout.height,
                    [&](const std::uint8_t* rows, std::uint32_t first, std::uint32_t count) {
                        for (std::uint32_t r = 0; r < count; ++r) {
                            const std::uint8_t* src = rows + r * rowBytes;
                            std::uint16_t* dst = out.data() + (first + r) * rowSamples;
                            for (std::size_t i = 0; i < rowSamples; ++i) dst[i] = src[i];
                        }
                    });
    return ReadStatus::Ok;
}

ReadStatus ReadBmp8Pixels(const ByteSource& source, const BmpPixelLayout& layout,
                          std::span<std::uint16_t> out) {
    const ReadStatus planned = Plan(source, layout, 8, out);
    if (planned != ReadStatus::Ok) return planned;
    std::array<std::uint8_t, kBmpPaletteEntries * 4> palette{};
    source.ReadAtZeroFilled(kBmpPaletteOffset, palette);
    const std::size_t rowBytes = BmpRowBytes(8, layout.width);
    const std::size_t rowSamples = 3 * std::size_t{layout.width};
    ForEachRowBlock(source, layout.offBits, rowBytes, layout.height,
                    [&](const std::uint8_t* rows, std::uint32_t first, std::uint32_t count) {
                        for (std::uint32_t r = 0; r < count; ++r) {
                            const std::uint8_t* src = rows + r * rowBytes;
                            std::uint16_t* dst = out.data() + TargetRow(layout, first + r) * rowSamples;
                            for (std::uint32_t x = 0; x < layout.width; ++x, dst += 3) {
                                const std::uint8_t* entry = &palette[src[x] * 4u];
                                dst[0] = entry[0];
                                dst[1] = entry[1];
                                dst[2] = entry[2];
                            }
                        }
                    });
    return ReadStatus::Ok;
}

std::uint8_t IsColourSamples(std::span<const std::uint16_t> bgr) {
    for (std::size_t i = 0; i + 2 < bgr.size(); i += 3) {
        if (bgr[i] != bgr[i + 1] || bgr[i] != bgr[i + 2]) return 1;
    }
    return 0;
}

}  // namespace nivora
