#include "imagefile/sample_file.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

#include "imagefile/byte_order.h"
#include "imagefile/checked_alloc.h"
#include "imagefile/file_output.h"
#include "imagefile/parallel_blocks.h"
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

// Calls visit(firstSample, count, bytes, lane) over the planned samples in blocks of whole
// pixels, on a few threads. The plan made sure the file holds them all; a file that shrank
// meanwhile fails the read.
bool ForEachSampleBlock(
    const ByteSource& file, const SampleFilePlan& plan,
    const std::function<void(std::size_t, std::size_t, const std::uint8_t*, std::size_t)>& visit) {
    const std::size_t perBlock = std::min(3 * (kBlockBytes / 6), plan.count);
    if (perBlock == 0) return true;
    const std::size_t blocks = (plan.count + perBlock - 1) / perBlock;
    std::vector<std::vector<std::uint8_t>> bytes(ParallelLanes());
    std::atomic<bool> ok{true};
    ParallelBlocks(blocks, [&](std::size_t block, std::size_t lane) {
        const std::size_t first = block * perBlock;
        const std::size_t n = std::min(perBlock, plan.count - first);
        std::vector<std::uint8_t>& buffer = bytes[lane];
        buffer.resize(2 * n);
        if (file.ReadAt(plan.info.stripOffset + 2 * std::uint64_t{first}, {buffer.data(), 2 * n}) < 2 * n) {
            ok = false;
            return;
        }
        visit(first, n, buffer.data(), lane);
    });
    return ok;
}

// One block of file samples to sample-file values: file byte order to little-endian, R, G, B
// to B, G, R, reduced to the valid bits. Spelt out per case so that the loops vectorise.
template <bool kBigEndian, bool kRgb>
void ConvertBlock(const std::uint8_t* src, std::size_t n, std::uint32_t shift, std::uint8_t* dst) {
    const auto load = [](const std::uint8_t* p) { return kBigEndian ? LoadBe16(p) : LoadLe16(p); };
    if constexpr (kRgb) {
        for (std::size_t i = 0; i + 2 < n; i += 3) {
            const std::uint16_t r = load(src + 2 * i);
            const std::uint16_t g = load(src + 2 * i + 2);
            const std::uint16_t b = load(src + 2 * i + 4);
            StoreLe16(dst + 2 * i, b >> shift);
            StoreLe16(dst + 2 * i + 2, g >> shift);
            StoreLe16(dst + 2 * i + 4, r >> shift);
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) StoreLe16(dst + 2 * i, load(src + 2 * i) >> shift);
    }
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
    std::uint8_t head[2] = {};
    if (file.ReadAt(plan.info.stripOffset, head) < 2) return 8;
    const std::uint32_t firstRaw = LoadLe16(head);
    std::atomic<std::uint32_t> diffs{0};
    ForEachSampleBlock(file, plan, [&](std::size_t, std::size_t n, const std::uint8_t* b, std::size_t) {
        std::uint32_t d = 0;
        for (std::size_t i = 0; i < n; ++i) d |= LoadLe16(b + 2 * i) ^ firstRaw;
        diffs.fetch_or(d);
    });
    std::uint32_t diff = diffs.load();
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
    std::vector<std::vector<std::uint8_t>> out(ParallelLanes());
    std::atomic<bool> written{true};
    const bool read = ForEachSampleBlock(*file, plan, [&](std::size_t first, std::size_t n, const std::uint8_t* b,
                                                          std::size_t lane) {
        std::vector<std::uint8_t>& block = out[lane];
        block.resize(2 * n);
        const bool be = plan.info.bigEndian;
        if (plan.rgb) {
            if (be) ConvertBlock<true, true>(b, n, shift, block.data());
            else ConvertBlock<false, true>(b, n, shift, block.data());
        } else {
            if (be) ConvertBlock<true, false>(b, n, shift, block.data());
            else ConvertBlock<false, false>(b, n, shift, block.data());
        }
        if (!sink->WriteAt(2 * std::uint64_t{first}, block)) written = false;
    });
    if (!sink->Close() || !read || !written) return false;
    validBits = used;
    return true;
}

}  // namespace nivora
