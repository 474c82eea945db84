#include "imagefile/tiff_pixels.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

#include "imagefile/byte_order.h"
#include "imagefile/pixel_plan.h"
#include "platform/system/parallel_work.h"

namespace nivora {
namespace {

// About this many values are decoded at a time.
constexpr std::size_t kValuesPerBlock = std::size_t{1} << 20;

struct TiffPixelRead {
    const ByteSource& file;
    const TiffInfo& info;
    std::uint32_t bits = 0;
    std::uint32_t valuesPerPixel = 1;  // 3 for RGB files
};

std::uint64_t StreamBytes(std::uint32_t bits, std::uint64_t values) {
    switch (bits) {
        case 8: return values;
        case 12: return (values * 3 + 1) / 2;
        case 16: return values * 2;
        default: return 0;
    }
}

// Decodes `count` values from bytes; for 12 bits the block starts on a pair boundary.
void DecodeValues(std::uint32_t bits, bool bigEndian, const std::uint8_t* src, std::size_t count,
                  std::uint16_t* dst) {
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
        for (; i + 1 < count; i += 2, src += 3) {
            dst[i] = static_cast<std::uint16_t>(src[0] * 16 + (src[1] >> 4));
            dst[i + 1] = static_cast<std::uint16_t>((src[1] & 15) * 256 + src[2]);
        }
        if (i < count) dst[i] = static_cast<std::uint16_t>(src[0] * 16 + (src[1] >> 4));
    }
}

// Calls visit(firstRow, rowCount, values, lane) over blocks of whole rows, values in file
// order, on a few threads. Blocks hold an even number of rows, so that a 12-bit block always
// starts on a whole pair.
using ValueBlockVisit = TiffValueBlockVisit;
void ForEachValueBlock(const TiffPixelRead& r, const ValueBlockVisit& visit,
                       std::uint32_t rowBegin = 0, std::uint32_t rowEnd = 0xFFFFFFFFu) {
    rowEnd = std::min(rowEnd, r.info.height);
    rowBegin -= rowBegin % 2;
    if (rowBegin >= rowEnd) return;
    const std::size_t rowValues = std::size_t{r.info.width} * r.valuesPerPixel;
    std::size_t rowsPerBlock = std::max<std::size_t>(2, kValuesPerBlock / rowValues);
    rowsPerBlock -= rowsPerBlock % 2;
    rowsPerBlock = std::min<std::size_t>(rowsPerBlock, rowEnd - rowBegin);
    const std::size_t blocks = (rowEnd - rowBegin + rowsPerBlock - 1) / rowsPerBlock;
    struct Lane {
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint16_t> values;
    };
    std::vector<Lane> lanes(system::ParallelLanes(system::kMemoryBoundLanes));
    system::ParallelForEach(
        blocks, system::kMemoryBoundLanes, [&](std::size_t b, std::size_t lane) {
            const auto first = static_cast<std::uint32_t>(rowBegin + b * rowsPerBlock);
            const auto rows =
                static_cast<std::uint32_t>(std::min<std::size_t>(rowsPerBlock, rowEnd - first));
            const std::size_t count = rows * rowValues;
            const std::size_t blockBytes = static_cast<std::size_t>(StreamBytes(r.bits, count));
            const std::uint64_t at =
                r.info.stripOffset + StreamBytes(r.bits, std::uint64_t{first} * rowValues);
            Lane& l = lanes[lane];
            // Two spare zero bytes let a lone last 12-bit value read its pair safely.
            l.bytes.resize(blockBytes + 2);
            l.values.resize(count);
            r.file.ReadAtZeroFilled(at, l.bytes);
            DecodeValues(r.bits, r.info.bigEndian, l.bytes.data(), count, l.values.data());
            visit(first, rows, l.values.data(), lane);
        });
}

ReadStatus Prepare(TiffPixelRead& r, std::size_t outSamples, std::size_t have) {
    const ReadStatus checked = CheckTiffPixelData(r.file, r.info);
    if (checked != ReadStatus::Ok) return checked;
    r.bits = TiffSampleBits(r.info);
    r.valuesPerPixel = r.info.photometric == 2 ? 3 : 1;
    return have < outSamples ? ReadStatus::BadFile : ReadStatus::Ok;
}

}  // namespace

ReadStatus ReadTiffRgbPixels(const ByteSource& file, const TiffInfo& info,
                             std::span<std::uint16_t> out) {
    TiffPixelRead r{file, info};
    const std::size_t pixels = std::size_t{info.width} * info.height;
    const ReadStatus ready = Prepare(r, 3 * pixels, out.size());
    if (ready != ReadStatus::Ok) return ready;
    ForEachValueBlock(
        r, [&](std::uint32_t first, std::uint32_t rows, const std::uint16_t* v, std::size_t) {
            const std::size_t n = std::size_t{rows} * info.width;
            std::uint16_t* dst = out.data() + 3 * std::size_t{first} * info.width;
            if (r.valuesPerPixel == 3) {
                for (std::size_t i = 0; i < n; ++i, dst += 3, v += 3) {
                    dst[0] = v[2];
                    dst[1] = v[1];
                    dst[2] = v[0];
                }
            } else {
                for (std::size_t i = 0; i < n; ++i, dst += 3) dst[0] = dst[1] = dst[2] = v[i];
            }
        });
    return ReadStatus::Ok;
}

ReadStatus ReadTiffMonoPixels(const ByteSource& file, const TiffInfo& info,
                              std::span<std::uint16_t> out) {
    if (info.photometric != 1) return ReadStatus::Unsupported;
    TiffPixelRead r{file, info};
    const std::size_t pixels = std::size_t{info.width} * info.height;
    const ReadStatus ready = Prepare(r, pixels, out.size());
    if (ready != ReadStatus::Ok) return ready;
    ForEachValueBlock(
        r, [&](std::uint32_t first, std::uint32_t rows, const std::uint16_t* v, std::size_t) {
            std::copy(v, v + std::size_t{rows} * info.width,
                      out.data() + std::size_t{first} * info.width);
        });
    return ReadStatus::Ok;
}

namespace {

// 8- and 16-bit rows are whole bytes: the display byte is read straight from the file's
// bytes (of a 16-bit sample its high byte), without decoding the samples first.
template <std::size_t kBytesPerValue, std::size_t kValuesPerPixel>
void RawDisplayRow(const std::uint8_t* src, std::uint32_t width, std::size_t high,
                   std::uint8_t* dst) {
    constexpr std::size_t kPixelBytes = kBytesPerValue * kValuesPerPixel;
    src += high;
    for (std::uint32_t x = 0; x < width; ++x, src += kPixelBytes, dst += 3) {
        if constexpr (kValuesPerPixel == 3) {
            dst[0] = src[2 * kBytesPerValue];
            dst[1] = src[kBytesPerValue];
            dst[2] = src[0];
        } else {
            dst[0] = dst[1] = dst[2] = src[0];
        }
    }
}

}  // namespace

ReadStatus ReadTiffDisplayRows(const ByteSource& file, const TiffInfo& info, DisplayRowSink& sink,
                               std::uint8_t& isColour) {
    TiffPixelRead r{file, info};
    const ReadStatus ready = Prepare(r, 0, 0);
    if (ready != ReadStatus::Ok) return ready;
    if (!sink.Begin(info.width, info.height)) return ReadStatus::BadFile;
    // The top 8 of 16 bits whatever the valid bits, the top 8 of 12.
    const bool is16 = info.bits[0] == 16 || info.bits[3] == 16;
    const bool is12 = !is16 && (info.bits[0] == 12 || info.bits[3] == 12);
    const unsigned shift = is16 ? 8 : is12 ? 4 : 0;
    const bool rgb = r.valuesPerPixel == 3;
    std::atomic<bool> ok{true};

    if ((r.bits == 16 && shift == 8) || (r.bits == 8 && shift == 0)) {
        const std::size_t bytesPerValue = r.bits / 8;
        const std::size_t rowBytes = bytesPerValue * r.valuesPerPixel * info.width;
        const std::size_t high = r.bits == 16 && !info.bigEndian ? 1 : 0;
        ForEachRowBlock(file, info.stripOffset, rowBytes, info.height,
                        [&](const std::uint8_t* rows, std::uint32_t first, std::uint32_t count,
                            std::size_t lane) {
                            if (!ok) return;
                            const RowBlock block = sink.Reserve(first, count, lane);
                            if (block.first == nullptr) {
                                ok = false;
                                return;
                            }
                            for (std::uint32_t y = 0; y < count; ++y) {
                                const std::uint8_t* src = rows + y * rowBytes;
                                std::uint8_t* dst = block.Row(y);
                                if (bytesPerValue == 2) {
                                    if (rgb) RawDisplayRow<2, 3>(src, info.width, high, dst);
                                    else RawDisplayRow<2, 1>(src, info.width, high, dst);
                                } else {
                                    if (rgb) RawDisplayRow<1, 3>(src, info.width, 0, dst);
                                    else RawDisplayRow<1, 1>(src, info.width, 0, dst);
                                }
                            }
                            if (!sink.Commit(lane)) ok = false;
                        });
    } else {
        ForEachValueBlock(r, [&](std::uint32_t first, std::uint32_t rows, const std::uint16_t* v,
                                 std::size_t lane) {
            if (!ok) return;
            const RowBlock block = sink.Reserve(first, rows, lane);
            if (block.first == nullptr) {
                ok = false;
                return;
            }
            for (std::uint32_t y = 0; y < rows; ++y) {
                std::uint8_t* dst = block.Row(y);
                for (std::uint32_t x = 0; x < info.width; ++x, dst += 3) {
                    if (rgb) {
                        dst[0] = static_cast<std::uint8_t>(v[2] >> shift);
                        dst[1] = static_cast<std::uint8_t>(v[1] >> shift);
                        dst[2] = static_cast<std::uint8_t>(v[0] >> shift);
                        v += 3;
                    } else {
                        dst[0] = dst[1] = dst[2] = static_cast<std::uint8_t>(*v++ >> shift);
                    }
                }
            }
            if (!sink.Commit(lane)) ok = false;
        });
    }
    if (!ok) return ReadStatus::BadFile;
    isColour = info.photometric == 2 ? 1 : 0;
    return ReadStatus::Ok;
}

ReadStatus ForEachTiffValueBlock(const ByteSource& file, const TiffInfo& info,
                                 std::uint32_t rowBegin, std::uint32_t rowEnd,
                                 const TiffValueBlockVisit& visit) {
    TiffPixelRead r{file, info};
    const ReadStatus ready = Prepare(r, 0, 0);
    if (ready == ReadStatus::Ok) ForEachValueBlock(r, visit, rowBegin, rowEnd);
    return ready;
}

ReadStatus CheckTiffPixelData(const ByteSource& file, const TiffInfo& info) {
    if (info.photometric != 1 && info.photometric != 2) return ReadStatus::Unsupported;
    const std::uint32_t bits = TiffSampleBits(info);
    if (bits != 8 && bits != 12 && bits != 16) return ReadStatus::Unsupported;
    const ReadStatus sides = CheckImageSides(info.width, info.height);
    if (sides != ReadStatus::Ok) return sides;
    return CheckPixelDataPresent(file.Size(), info.stripOffset, TiffPixelDataBytes(info));
}

std::uint64_t TiffPixelDataBytes(const TiffInfo& info) {
    const std::uint64_t pixels = std::uint64_t{info.width} * info.height;
    return StreamBytes(TiffSampleBits(info), info.photometric == 2 ? 3 * pixels : pixels);
}

}  // namespace nivora
