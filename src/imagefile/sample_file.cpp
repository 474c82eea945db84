#include "imagefile/sample_file.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "imagefile/byte_order.h"
#include "imagefile/checked_alloc.h"
#include "imagefile/file_output.h"
#include "imagefile/pixel_plan.h"
#include "imagefile/sample_alignment.h"
#include "imagefile/tiff_tags.h"
#include "platform/system/parallel_work.h"

namespace nivora {
namespace {

std::uint32_t ValidBitsFromDifference(std::uint32_t diff) {
    if ((diff & 0xFF) == 0) return 8;
    if ((diff & 0x3F) == 0) return 10;
    if ((diff & 0x0F) == 0) return 12;
    if ((diff & 0x03) == 0) return 14;
    return 16;
}

std::uint32_t Shift(std::uint32_t validBits) {
    return IsValidBitsChoice(validBits) ? 16 - validBits : 0;
}

std::size_t SamplesPerBlock(const SampleFilePlan& plan);

std::uint64_t RunOffset(const SampleFilePlan& plan) { return plan.layout.offsets[0]; }

// Calls visit(firstSample, count, values, lane) over the samples of pieces (strips, tiles,
// planes) in blocks of whole rows, decoded: the machine's byte order, the file's R, G, B.
using PieceValuesVisit =
    std::function<void(std::size_t, std::size_t, const std::uint16_t*, std::size_t)>;
// False when a compressed piece did not decode.
[[nodiscard]] bool ForEachPieceBlock(const ByteSource& file, const SampleFilePlan& plan,
                                     const PieceValuesVisit& visit) {
    const std::size_t rowSamples = std::size_t{plan.layout.width} * plan.layout.colourSamples;
    return ReadTiffRows(
        file, plan.layout, 0, plan.layout.height,
        [&](std::uint32_t first, std::uint32_t rows, const std::uint16_t* v, std::size_t lane) {
            visit(first * rowSamples, rows * rowSamples, v, lane);
        });
}

// The first sample of the image, decoded.
bool FirstValue(const ByteSource& file, const SampleFilePlan& plan, std::uint16_t& value) {
    if (plan.layout.Compressed()) {
        bool got = false;
        const bool read = ReadTiffRows(file, plan.layout, 0, 1,
                                       [&](std::uint32_t first, std::uint32_t, const std::uint16_t* v,
                                           std::size_t) {
                                           if (first == 0) {
                                               value = v[0];
                                               got = true;
                                           }
                                       });
        return read && got && plan.count != 0;
    }
    std::uint8_t head[2] = {};
    if (plan.count == 0 || file.ReadAt(RunOffset(plan), head) < 2) return false;
    value = plan.info.bigEndian ? LoadBe16(head) : LoadLe16(head);
    return true;
}

// Calls visit(firstSample, count, bytes, lane) over the samples of a single run in blocks of
// whole pixels, on a few threads. The plan made sure the file holds them all; a file that
// shrank meanwhile fails the read.
bool ForEachRunBlock(
    const ByteSource& file, const SampleFilePlan& plan,
    const std::function<void(std::size_t, std::size_t, const std::uint8_t*, std::size_t)>& visit) {
    const std::size_t perBlock = SamplesPerBlock(plan);
    if (perBlock == 0) return true;
    const std::size_t blocks = (plan.count + perBlock - 1) / perBlock;
    std::vector<std::vector<std::uint8_t>> bytes(system::ParallelLanes(system::kMemoryBoundLanes));
    std::atomic<bool> ok{true};
    system::ParallelForEach(
        blocks, system::kMemoryBoundLanes, [&](std::size_t block, std::size_t lane) {
            const std::size_t first = block * perBlock;
            const std::size_t n = std::min(perBlock, plan.count - first);
            std::vector<std::uint8_t>& buffer = bytes[lane];
            buffer.resize(2 * n);
            if (file.ReadAt(RunOffset(plan) + 2 * std::uint64_t{first}, {buffer.data(), 2 * n}) <
                2 * n) {
                ok = false;
                return;
            }
            visit(first, n, buffer.data(), lane);
        });
    return ok;
}

// The conversion steps of every route to sample-file values, on samples read as raw bytes:
// the file's byte order to the machine's, R, G, B to B, G, R, and the reduction to the valid
// bits. The sample file and the in-memory route both go through these.
void DecodeSamples(std::uint16_t* v, std::size_t n, bool fileBigEndian) {
    if (fileBigEndian == (std::endian::native == std::endian::big)) return;
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint16_t>((v[i] >> 8) | (v[i] << 8));
}

// File order R, G, B to the buffer's B, G, R.
void ReorderSamples(std::uint16_t* v, std::size_t n, bool rgb) {
    if (!rgb) return;
    for (std::size_t i = 0; i + 2 < n; i += 3) std::swap(v[i], v[i + 2]);
}

std::uint32_t OrOf(const std::uint16_t* v, std::size_t n) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < n; ++i) bits |= v[i];
    return bits;
}

void ShiftSamples(std::uint16_t* v, std::size_t n, std::uint32_t shift) {
    if (shift == 0) return;
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint16_t>(v[i] >> shift);
}

std::span<std::uint8_t> AsBytes(std::uint16_t* v, std::size_t n) {
    return {reinterpret_cast<std::uint8_t*>(v), 2 * n};
}

// Sample-file bytes of values: little-endian 16-bit, in place on a big-endian machine.
std::span<const std::uint8_t> ToLittleEndian(std::uint16_t* v, std::size_t n) {
    if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < n; ++i) StoreLe16(reinterpret_cast<std::uint8_t*>(v + i), v[i]);
    }
    return AsBytes(v, n);
}

// Whole pixels a block: a multiple of 3 samples.
std::size_t SamplesPerBlock(const SampleFilePlan& plan) {
    return std::min(3 * (kBlockBytes / 6), plan.count);
}

// The sample-file values of one block, in place: R, G, B to B, G, R, reduced, little-endian,
// written at the block's place.
bool WriteValues(std::uint16_t* v, std::size_t first, std::size_t n, const SampleFilePlan& plan,
                 std::uint32_t shift, FileSink& sink, std::atomic<std::uint32_t>& ors) {
    ReorderSamples(v, n, plan.rgb);
    ors.fetch_or(OrOf(v, n));
    ShiftSamples(v, n, shift);
    return sink.WriteAt(2 * std::uint64_t{first}, ToLittleEndian(v, n));
}

// Conversion and writing, block by block.
bool StreamSampleFile(const ByteSource& file, const SampleFilePlan& plan, std::uint32_t shift,
                      FileSink& sink, std::atomic<std::uint32_t>& ors) {
    std::vector<std::vector<std::uint16_t>> lanes(system::ParallelLanes(system::kMemoryBoundLanes));
    std::atomic<bool> written{true};
    if (!plan.layout.oneRun) {
        const bool read = ForEachPieceBlock(
            file, plan,
            [&](std::size_t first, std::size_t n, const std::uint16_t* v, std::size_t lane) {
                std::vector<std::uint16_t>& block = lanes[lane];
                block.assign(v, v + n);
                if (!WriteValues(block.data(), first, n, plan, shift, sink, ors)) written = false;
            });
        return read && written;
    }
    const bool read = ForEachRunBlock(
        file, plan, [&](std::size_t first, std::size_t n, const std::uint8_t* b, std::size_t lane) {
            std::vector<std::uint16_t>& block = lanes[lane];
            block.resize(n);
            std::memcpy(block.data(), b, 2 * n);
            DecodeSamples(block.data(), n, plan.info.bigEndian);
            if (!WriteValues(block.data(), first, n, plan, shift, sink, ors)) written = false;
        });
    return read && written;
}

// The layout the sample file has always assumed: the samples one run from the first strip.
void PlanOneRun(SampleFilePlan& plan) {
    TiffLayout& l = plan.layout;
    l = {};
    l.width = plan.info.width;
    l.height = plan.info.height;
    l.bits = 16;
    l.colourSamples = l.storedSamples = plan.rgb ? 3 : 1;
    l.bigEndian = plan.info.bigEndian;
    l.pieceWidth = l.width;
    l.pieceLength = l.height;
    l.offsets = {plan.info.stripOffset};
    l.rowBytes = 2 * std::uint64_t{l.width} * l.colourSamples;
    l.oneRun = true;
}

}  // namespace

std::uint32_t DetectValidBits(std::span<const std::uint16_t> samples) {
    if (samples.empty()) return 8;
    const std::uint32_t first = samples[0];
    std::uint32_t diff = 0;
    for (const std::uint16_t v : samples) diff |= v ^ first;
    return ValidBitsFromDifference(diff);
}

std::uint32_t ValidBitsFromCounts(const std::uint32_t* const* tables, std::size_t tableCount,
                                  std::uint16_t first) {
    std::uint32_t diff = 0;
    bool any = false;
    for (std::size_t t = 0; t < tableCount; ++t)
        for (std::uint32_t v = 0; v < 65536; ++v)
            if (tables[t][v] != 0) {
                diff |= v ^ first;
                any = true;
            }
    return any ? ValidBitsFromDifference(diff) : 8;
}

std::uint32_t ValidBitsDivisor(std::uint32_t validBits) { return 1u << Shift(validBits); }

bool PlanSampleFile(const ByteSource& file, SampleFilePlan& plan) {
    if (ReadTiffInfo(file, plan.info) != ReadStatus::Ok) return false;
    const TiffInfo& info = plan.info;
    if (info.bits[0] != 16 && info.bits[3] != 16) return false;
    if (info.compression == 0 || !TiffCompressionReadable(info)) return false;
    if (CheckImageSides(info.width, info.height) != ReadStatus::Ok) return false;
    const ReadStatus layout = PlanTiffLayout(file, info, plan.layout);
    if (layout == ReadStatus::Ok) {
        plan.rgb = plan.layout.colourSamples == 3;
    } else if (layout == ReadStatus::Unsupported && info.compression == tiff::kNoCompression) {
        plan.rgb = info.photometric != tiff::kMinIsBlack;
        PlanOneRun(plan);
    } else {
        return false;
    }
    if (!CheckedProduct(plan.rgb ? 3 : 1, info.width, info.height, plan.count)) return false;
    return TiffPixelDataInside(file, plan.layout);
}

std::uint32_t DetectSampleFileValidBits(const ByteSource& file, const SampleFilePlan& plan) {
    std::uint16_t firstValue = 0;
    if (!FirstValue(file, plan, firstValue)) return 8;
    std::atomic<std::uint32_t> diffs{0};
    if (!plan.layout.oneRun) {
        // A piece that does not decode fails the file later, when its samples are read.
        (void)ForEachPieceBlock(file, plan,
                                [&](std::size_t, std::size_t n, const std::uint16_t* v, std::size_t) {
                                    std::uint32_t d = 0;
                                    for (std::size_t i = 0; i < n; ++i) d |= v[i] ^ firstValue;
                                    diffs.fetch_or(d);
                                });
        return ValidBitsFromDifference(diffs.load());
    }
    // XOR commutes with swapping bytes, so the raw words do for either byte order.
    const std::uint32_t firstRaw =
        plan.info.bigEndian ? ((firstValue & 0xFF) << 8) | (firstValue >> 8) : firstValue;
    ForEachRunBlock(file, plan,
                    [&](std::size_t, std::size_t n, const std::uint8_t* b, std::size_t) {
                        std::uint32_t d = 0;
                        for (std::size_t i = 0; i < n; ++i) d |= LoadLe16(b + 2 * i) ^ firstRaw;
                        diffs.fetch_or(d);
                    });
    std::uint32_t diff = diffs.load();
    if (plan.info.bigEndian) diff = ((diff & 0xFF) << 8) | (diff >> 8);
    return ValidBitsFromDifference(diff);
}

std::uint32_t SampleFileValuesOr(const ByteSource& file, const SampleFilePlan& plan) {
    std::atomic<std::uint32_t> ors{0};
    if (!plan.layout.oneRun) {
        // A piece that does not decode fails the file later, when its samples are read.
        (void)ForEachPieceBlock(file, plan,
                                [&](std::size_t, std::size_t n, const std::uint16_t* v, std::size_t) {
                                    ors.fetch_or(OrOf(v, n));
                                });
        return ors.load();
    }
    // OR commutes with swapping bytes, as XOR does.
    ForEachRunBlock(file, plan,
                    [&](std::size_t, std::size_t n, const std::uint8_t* b, std::size_t) {
                        std::uint32_t bits = 0;
                        for (std::size_t i = 0; i < n; ++i) bits |= LoadLe16(b + 2 * i);
                        ors.fetch_or(bits);
                    });
    std::uint32_t bits = ors.load();
    if (plan.info.bigEndian) bits = ((bits & 0xFF) << 8) | (bits >> 8);
    return bits;
}

bool ReadSampleValues(const ByteSource& file, const SampleFilePlan& plan, bool automatic,
                      std::uint32_t& validBits, std::span<std::uint16_t> out,
                      std::uint32_t* samplesOr) {
    if (out.size() < plan.count) return false;
    std::uint32_t used = IsValidBitsChoice(validBits) ? validBits : 16;
    const std::size_t perBlock = SamplesPerBlock(plan);
    const std::size_t blocks = perBlock == 0 ? 0 : (plan.count + perBlock - 1) / perBlock;
    std::uint16_t* values = out.data();
    std::uint16_t firstValue = 0;
    if (plan.count != 0 && !FirstValue(file, plan, firstValue)) return false;
    // One read of the file: each block is decoded while it is fresh in the cache, and reduced
    // at once when the valid bits are already known.
    std::atomic<bool> ok{true};
    std::atomic<std::uint32_t> diffs{0};
    std::atomic<std::uint32_t> ors{0};
    const auto finish = [&](std::uint16_t* v, std::size_t n) {
        ReorderSamples(v, n, plan.rgb);
        ors.fetch_or(OrOf(v, n));
        if (automatic) {
            std::uint32_t d = 0;
            for (std::size_t i = 0; i < n; ++i) d |= static_cast<std::uint32_t>(v[i] ^ firstValue);
            diffs.fetch_or(d);
        } else {
            ShiftSamples(v, n, Shift(used));
        }
    };
    if (plan.layout.oneRun) {
        system::ParallelForEach(blocks, system::kMemoryBoundLanes, [&](std::size_t b, std::size_t) {
            const std::size_t first = b * perBlock;
            const std::size_t n = std::min(perBlock, plan.count - first);
            std::uint16_t* v = values + first;
            if (file.ReadAt(RunOffset(plan) + 2 * std::uint64_t{first}, AsBytes(v, n)) < 2 * n) {
                ok = false;
                return;
            }
            DecodeSamples(v, n, plan.info.bigEndian);
            finish(v, n);
        });
    } else {
        if (!ForEachPieceBlock(
            file, plan, [&](std::size_t first, std::size_t n, const std::uint16_t* v, std::size_t) {
                std::copy(v, v + n, values + first);
                finish(values + first, n);
            }))
            ok = false;
    }
    if (!ok) return false;
    if (automatic) {
        used = plan.count == 0 ? 8 : ValidBitsFromDifference(diffs.load());
        const std::uint32_t shift = Shift(used);
        if (shift != 0) {
            system::ParallelForEach(
                blocks, system::kMemoryBoundLanes, [&](std::size_t b, std::size_t) {
                    const std::size_t first = b * perBlock;
                    ShiftSamples(values + first, std::min(perBlock, plan.count - first), shift);
                });
        }
    }
    validBits = used;
    if (samplesOr != nullptr) *samplesOr = ors.load();
    return true;
}

void ToSampleValues(const SampleFilePlan& plan, std::uint32_t validBits, std::uint16_t* v,
                    std::size_t n) {
    DecodeSamples(v, n, plan.info.bigEndian);
    DecodedToSampleValues(plan, validBits, v, n);
}

void DecodedToSampleValues(const SampleFilePlan& plan, std::uint32_t validBits, std::uint16_t* v,
                           std::size_t n) {
    ReorderSamples(v, n, plan.rgb);
    ShiftSamples(v, n, Shift(IsValidBitsChoice(validBits) ? validBits : 16));
}

bool WriteSampleValues(const std::string& sampleFilePath, std::span<const std::uint16_t> values,
                       int* writeError) {
    auto sink = FileSink::Create(sampleFilePath);
    if (!sink) {
        if (writeError != nullptr) *writeError = errno;
        return false;
    }
    // Big blocks in file order: the kernel takes them as fast as it copies memory.
    constexpr std::size_t kWriteSamples = std::size_t{8} << 20;
    std::vector<std::uint16_t> swapped;
    bool ok = true;
    for (std::size_t first = 0; ok && first < values.size(); first += kWriteSamples) {
        const std::size_t n = std::min(kWriteSamples, values.size() - first);
        const std::uint16_t* v = values.data() + first;
        if constexpr (std::endian::native == std::endian::big) {
            swapped.assign(v, v + n);
            ok = sink->Write(ToLittleEndian(swapped.data(), n));
        } else {
            ok = sink->Write({reinterpret_cast<const std::uint8_t*>(v), 2 * n});
        }
    }
    const bool closed = sink->Close();
    if (writeError != nullptr) *writeError = sink->Error();
    return closed && ok;
}

bool WriteSampleFile(const std::string& sourcePath, const std::string& sampleFilePath,
                     bool automatic, std::uint32_t& validBits, int* writeError,
                     std::uint32_t* samplesOr) {
    auto file = FileSource::Open(sourcePath);
    if (!file) return false;
    SampleFilePlan plan;
    if (!PlanSampleFile(*file, plan)) return false;
    std::uint32_t used = IsValidBitsChoice(validBits) ? validBits : 16;

    // Streamed twice (detection, then conversion) through small reused blocks: a second read
    // of a cached file costs less than the fresh memory a whole frame would need.
    if (automatic) used = DetectSampleFileValidBits(*file, plan);
    auto sink = FileSink::Create(sampleFilePath);
    if (!sink) {
        if (writeError != nullptr) *writeError = errno;
        return false;
    }
    std::atomic<std::uint32_t> ors{0};
    const bool streamed = StreamSampleFile(*file, plan, Shift(used), *sink, ors);
    const bool closed = sink->Close();
    if (writeError != nullptr) *writeError = sink->Error();
    if (!closed || !streamed) return false;
    validBits = used;
    if (samplesOr != nullptr) *samplesOr = ors.load();
    return true;
}

}  // namespace nivora
