#include "imagefile/tiff_pixels.h"

#include <algorithm>
#include <vector>

#include "imagefile/byte_order.h"
#include "imagefile/checked_alloc.h"
#include "imagefile/pixel_plan.h"

namespace nivora {
namespace {

// Values per block: a multiple of 6, so that every block starts on a whole 12-bit pair and a
// whole RGB pixel.
constexpr std::size_t kValuesPerBlock = 6 * (std::size_t{1} << 17);

enum class Layout { MonoToMono, MonoToRgb, RgbToBgr };

struct TiffPixelRead {
    const ByteSource& file;
    const TiffInfo& info;
    std::span<std::uint16_t> out;
    Layout layout = Layout::MonoToMono;
    std::uint32_t bits = 0;
    std::uint64_t valueCount = 0;  // values in the file's stream
};

std::uint64_t StreamBytes(std::uint32_t bits, std::uint64_t values) {
    switch (bits) {
        case 8: return values;
        case 12: return (values * 3 + 1) / 2;
        case 16: return values * 2;
        default: return 0;
    }
}

ReadStatus Plan(TiffPixelRead& r) {
    const ReadStatus checked = CheckTiffPixelData(r.file, r.info);
    if (checked != ReadStatus::Ok) return checked;
    const std::uint64_t pixels = std::uint64_t{r.info.width} * r.info.height;
    const std::uint64_t outSamples = r.layout == Layout::MonoToMono ? pixels : 3 * pixels;
    if (r.out.size() < outSamples) return ReadStatus::BadFile;
    r.valueCount = r.layout == Layout::RgbToBgr ? 3 * pixels : pixels;
    return ReadStatus::Ok;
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

void Scatter(Layout layout, const std::uint16_t* values, std::size_t count, std::uint64_t first,
             std::uint16_t* out) {
    switch (layout) {
        case Layout::MonoToMono:
            std::copy(values, values + count, out + first);
            break;
        case Layout::MonoToRgb: {
            std::uint16_t* dst = out + 3 * first;
            for (std::size_t i = 0; i < count; ++i, dst += 3) dst[0] = dst[1] = dst[2] = values[i];
            break;
        }
        case Layout::RgbToBgr: {
            // Blocks hold whole pixels, so value 0 of a block is always a red sample.
            std::uint16_t* dst = out + first;
            for (std::size_t i = 0; i + 2 < count; i += 3) {
                dst[i] = values[i + 2];
                dst[i + 1] = values[i + 1];
                dst[i + 2] = values[i];
            }
            break;
        }
    }
}

ReadStatus Decode(TiffPixelRead& r) {
    // Small images get small blocks; a block stays a multiple of 6 values.
    const std::size_t valuesPerBlock = static_cast<std::size_t>(
        std::min<std::uint64_t>(kValuesPerBlock, (r.valueCount + 5) / 6 * 6));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(StreamBytes(r.bits, valuesPerBlock)) + 2);
    std::vector<std::uint16_t> values(valuesPerBlock);
    for (std::uint64_t first = 0; first < r.valueCount; first += valuesPerBlock) {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(valuesPerBlock, r.valueCount - first));
        const std::size_t blockBytes = static_cast<std::size_t>(StreamBytes(r.bits, count));
        const std::uint64_t at = r.info.stripOffset + StreamBytes(r.bits, first);
        // Two spare zero bytes let a lone last 12-bit value read its pair safely.
        r.file.ReadAtZeroFilled(at, {bytes.data(), blockBytes + 2});
        DecodeValues(r.bits, r.info.bigEndian, bytes.data(), count, values.data());
        Scatter(r.layout, values.data(), count, first, r.out.data());
    }
    return ReadStatus::Ok;
}

ReadStatus Run(TiffPixelRead& r) {
    const ReadStatus planned = Plan(r);
    if (planned != ReadStatus::Ok) return planned;
    return Decode(r);
}

}  // namespace

ReadStatus ReadTiffRgbPixels(const ByteSource& file, const TiffInfo& info,
                             std::span<std::uint16_t> out) {
    TiffPixelRead r{file, info, out};
    if (info.photometric == 1) {
        r.layout = Layout::MonoToRgb;
    } else if (info.photometric == 2) {
        r.layout = Layout::RgbToBgr;
    } else {
        return ReadStatus::Unsupported;
    }
    r.bits = TiffSampleBits(info);
    return Run(r);
}

ReadStatus ReadTiffMonoPixels(const ByteSource& file, const TiffInfo& info,
                              std::span<std::uint16_t> out) {
    if (info.photometric != 1) return ReadStatus::Unsupported;
    TiffPixelRead r{file, info, out};
    r.layout = Layout::MonoToMono;
    r.bits = TiffSampleBits(info);
    return Run(r);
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
