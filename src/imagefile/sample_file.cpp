#include "imagefile/sample_file.h"

#include <algorithm>
#include <vector>

#include "imagefile/byte_order.h"
#include "imagefile/checked_alloc.h"
#include "imagefile/file_output.h"
#include "imagefile/pixel_plan.h"
#include "imagefile/tiff_format.h"

namespace nivora {
namespace {

bool IsValidBitsChoice(std::uint32_t bits) {
    return bits == 8 || bits == 10 || bits == 12 || bits == 14 || bits == 16;
}

std::uint32_t ValidBitsFromDifference(std::uint32_t diff) {
    if ((diff & 0xFF) == 0) return 8;
    if ((diff & 0x3F) == 0) return 10;
    if ((diff & 0x0F) == 0) return 12;
    if ((diff & 0x03) == 0) return 14;
    return 16;
}

// Reads the whole 16-bit image strictly: a file that ends early is refused.
bool ReadSamples(const ByteSource& file, const TiffInfo& info, bool rgb,
                 HeapArray<std::uint16_t>& samples) {
    if (CheckImageSides(info.width, info.height) != ReadStatus::Ok) return false;
    std::size_t count = 0;
    if (!CheckedProduct(rgb ? 3 : 1, info.width, info.height, count)) return false;
    if (std::uint64_t{info.stripOffset} + 2 * std::uint64_t{count} > file.Size()) return false;
    if (!samples.Allocate(count)) return false;

    const std::size_t perBlock = std::min(3 * (kBlockBytes / 6), count);  // whole RGB pixels
    std::vector<std::uint8_t> bytes(2 * perBlock);
    for (std::size_t first = 0; first < count; first += perBlock) {
        const std::size_t n = std::min(perBlock, count - first);
        if (file.ReadAt(info.stripOffset + 2 * std::uint64_t{first}, {bytes.data(), 2 * n}) < 2 * n)
            return false;
        std::uint16_t* dst = samples.data() + first;
        const std::uint8_t* src = bytes.data();
        if (info.bigEndian) {
            for (std::size_t i = 0; i < n; ++i) dst[i] = LoadBe16(src + 2 * i);
        } else {
            for (std::size_t i = 0; i < n; ++i) dst[i] = LoadLe16(src + 2 * i);
        }
        if (rgb) {
            for (std::size_t i = 0; i + 2 < n; i += 3) std::swap(dst[i], dst[i + 2]);
        }
    }
    return true;
}

bool WriteLe16(const std::string& path, std::span<const std::uint16_t> samples, std::uint32_t shift) {
    auto sink = FileSink::Create(path);
    if (!sink) return false;
    const std::size_t perBlock = std::max<std::size_t>(1, std::min(kBlockBytes / 2, samples.size()));
    std::vector<std::uint8_t> bytes(2 * perBlock);
    for (std::size_t first = 0; first < samples.size(); first += perBlock) {
        const std::size_t n = std::min(perBlock, samples.size() - first);
        const std::uint16_t* src = samples.data() + first;
        for (std::size_t i = 0; i < n; ++i) StoreLe16(bytes.data() + 2 * i, src[i] >> shift);
        if (!sink->Write({bytes.data(), 2 * n})) return false;
    }
    return sink->Close();
}

std::uint32_t Log2(std::uint32_t divisor) {
    std::uint32_t s = 0;
    while ((1u << s) < divisor) ++s;
    return s;
}

}  // namespace

std::uint32_t DetectValidBits(std::span<const std::uint16_t> samples) {
    if (samples.empty()) return 8;
    const std::uint32_t first = samples[0];
    std::uint32_t diff = 0;
    for (const std::uint16_t v : samples) diff |= v ^ first;
    return ValidBitsFromDifference(diff);
}

std::uint32_t ValidBitsDivisor(std::uint32_t validBits) {
    return IsValidBitsChoice(validBits) ? 1u << (16 - validBits) : 1u;
}

bool ReadSampleFileSamples(const ByteSource& file, HeapArray<std::uint16_t>& samples) {
    TiffInfo info;
    if (!ReadTiffInfo(file, info)) return false;
    if (info.bits[0] != 16 && info.bits[3] != 16) return false;
    if (info.compression != 1) return false;
    return ReadSamples(file, info, info.photometric != 1, samples);
}

bool WriteSampleFile(const std::string& sourcePath, const std::string& sampleFilePath,
                     bool automatic, std::uint32_t& validBits) {
    HeapArray<std::uint16_t> samples;
    {
        auto file = FileSource::Open(sourcePath);
        if (!file || !ReadSampleFileSamples(*file, samples)) return false;
    }
    std::uint32_t used = IsValidBitsChoice(validBits) ? validBits : 16;
    if (automatic) used = DetectValidBits(samples.span());
    if (!WriteLe16(sampleFilePath, samples.span(), Log2(ValidBitsDivisor(used)))) return false;
    validBits = used;
    return true;
}

}  // namespace nivora
