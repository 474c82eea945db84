#include "imagefile/sample_file.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "imagefile/byte_order.h"
#include "imagefile/checked_alloc.h"
#include "imagefile/file_output.h"
#include "imagefile/pixel_plan.h"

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

std::uint32_t Shift(std::uint32_t validBits) { return IsValidBitsChoice(validBits) ? 16 - validBits : 0; }

// Calls visit(firstSample, count, bytes) over the planned samples in blocks of whole pixels.
// The plan made sure the file holds them all; a file that shrank meanwhile fails the read.
bool ForEachSampleBlock(const ByteSource& file, const SampleFilePlan& plan,
                        const std::function<void(std::size_t, std::size_t, const std::uint8_t*)>& visit) {
    const std::size_t perBlock = std::min(3 * (kBlockBytes / 6), plan.count);
    std::vector<std::uint8_t> bytes(2 * perBlock);
    for (std::size_t first = 0; first < plan.count; first += perBlock) {
        const std::size_t n = std::min(perBlock, plan.count - first);
        if (file.ReadAt(plan.info.stripOffset + 2 * std::uint64_t{first}, {bytes.data(), 2 * n}) < 2 * n)
            return false;
        visit(first, n, bytes.data());
    }
    return true;
}

}  // namespace

std::uint32_t DetectValidBits(std::span<const std::uint16_t> samples) {
    if (samples.empty()) return 8;
    const std::uint32_t first = samples[0];
    std::uint32_t diff = 0;
    for (const std::uint16_t v : samples) diff |= v ^ first;
    return ValidBitsFromDifference(diff);
}

std::uint32_t ValidBitsDivisor(std::uint32_t validBits) { return 1u << Shift(validBits); }

bool PlanSampleFile(const ByteSource& file, SampleFilePlan& plan) {
    if (!ReadTiffInfo(file, plan.info)) return false;
    const TiffInfo& info = plan.info;
    if (info.bits[0] != 16 && info.bits[3] != 16) return false;
    if (info.compression != 1) return false;
    if (CheckImageSides(info.width, info.height) != ReadStatus::Ok) return false;
    plan.rgb = info.photometric != 1;
    if (!CheckedProduct(plan.rgb ? 3 : 1, info.width, info.height, plan.count)) return false;
    return std::uint64_t{info.stripOffset} + 2 * std::uint64_t{plan.count} <= file.Size();
}

std::uint32_t DetectSampleFileValidBits(const ByteSource& file, const SampleFilePlan& plan) {
    if (plan.count == 0) return 8;
    // XOR commutes with swapping bytes, so the raw words do for either byte order.
    std::uint32_t firstRaw = 0;
    std::uint32_t diff = 0;
    bool haveFirst = false;
    ForEachSampleBlock(file, plan, [&](std::size_t, std::size_t n, const std::uint8_t* b) {
        if (!haveFirst) {
            firstRaw = LoadLe16(b);
            haveFirst = true;
        }
        std::uint32_t d = 0;
        for (std::size_t i = 0; i < n; ++i) d |= LoadLe16(b + 2 * i) ^ firstRaw;
        diff |= d;
    });
    if (plan.info.bigEndian) diff = ((diff & 0xFF) << 8) | (diff >> 8);
    return ValidBitsFromDifference(diff);
}

bool WriteSampleFile(const std::string& sourcePath, const std::string& sampleFilePath,
                     bool automatic, std::uint32_t& validBits) {
    auto file = FileSource::Open(sourcePath);
    if (!file) return false;
    SampleFilePlan plan;
    if (!PlanSampleFile(*file, plan)) return false;
    std::uint32_t used = IsValidBitsChoice(validBits) ? validBits : 16;
    if (automatic) used = DetectSampleFileValidBits(*file, plan);
    const std::uint32_t shift = Shift(used);

    auto sink = FileSink::Create(sampleFilePath);
    if (!sink) return false;
    std::vector<std::uint8_t> out;
    bool written = true;
    const bool read = ForEachSampleBlock(*file, plan, [&](std::size_t, std::size_t n, const std::uint8_t* b) {
        out.resize(2 * n);
        std::uint8_t* dst = out.data();
        const bool be = plan.info.bigEndian;
        if (plan.rgb) {
            // R, G, B in the file; B, G, R in the sample file. Blocks hold whole pixels.
            for (std::size_t i = 0; i + 2 < n; i += 3, b += 6, dst += 6) {
                const std::uint16_t r = be ? LoadBe16(b) : LoadLe16(b);
                const std::uint16_t g = be ? LoadBe16(b + 2) : LoadLe16(b + 2);
                const std::uint16_t bl = be ? LoadBe16(b + 4) : LoadLe16(b + 4);
                StoreLe16(dst, bl >> shift);
                StoreLe16(dst + 2, g >> shift);
                StoreLe16(dst + 4, r >> shift);
            }
        } else if (be) {
            for (std::size_t i = 0; i < n; ++i) StoreLe16(dst + 2 * i, LoadBe16(b + 2 * i) >> shift);
        } else {
            for (std::size_t i = 0; i < n; ++i) StoreLe16(dst + 2 * i, LoadLe16(b + 2 * i) >> shift);
        }
        if (written && !sink->Write(out)) written = false;
    });
    if (!sink->Close() || !read || !written) return false;
    validBits = used;
    return true;
}

}  // namespace nivora
