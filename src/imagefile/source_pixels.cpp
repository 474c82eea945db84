/*
 * Turns a source image into rows of 16-bit samples and passes them, block by block, to a visitor
 * running on several threads. The record's file and data kinds choose one path: a frame file is
 * loaded whole and then handed out, while BMP and TIFF rows are read or decoded into per-lane
 * buffers. Each path brings its rows to the same form, top-down with one sample a pixel or B, G,
 * R, before the visit. The requested row range is clamped once into a Frame that the readers
 * share. Filling a whole buffer is one more visitor, copying each block to its place.
 */
#include "imagefile/source_pixels.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "imagefile/bmp_format.h"
#include "imagefile/display_bitmap.h"
#include "imagefile/image_kind.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/frame_import.h"
#include "imagefile/sample_alignment.h"
#include "imagefile/sample_file.h"
#include "imagefile/tiff_pixels.h"

namespace nivora {
namespace {

// The valid bits the sample file's values are reduced to: low-bit samples keep their values.
std::uint32_t SampleFileReduction(const ImageRecord& record) {
    // The divisor for 16 bits is 2^(16 - 16) = 1, so low-aligned samples pass unchanged; a 12-bit
    // record that is not low-aligned has the divisor 2^4 = 16.
    return record.sampleAlignment == SampleAlignment::Low ? 16 : record.validBits;
}

// Samples a block holds at most: small enough that a block the reader has just written is
// still in the second-level cache when the caller goes over it.
constexpr std::size_t kBlockSamples = std::size_t{1} << 17;

// The record's size with the row range to deliver. RowSamples is the unit for offsets within
// sample buffers: a colour row of 640 pixels is 1,920 samples.
struct Frame {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t planes = 1;
    std::uint32_t rowBegin = 0;
    std::uint32_t rowEnd = 0;
    std::size_t RowSamples() const { return std::size_t{width} * planes; }
};

// Clamping the end first and then the begin keeps rowBegin <= rowEnd <= height, so the unsigned
// subtractions further on cannot wrap. With height 100, rows [90, 200) become [90, 100) and [150,
// 200) become the empty [100, 100).
Frame FrameOf(const ImageRecord& record, std::uint32_t rowBegin, std::uint32_t rowEnd) {
    Frame f{record.width, record.height, record.isColour ? 3u : 1u};
    f.rowEnd = std::min<std::uint32_t>(rowEnd, f.height);
    f.rowBegin = std::min(rowBegin, f.rowEnd);
    return f;
}

// Space for one block a lane, reused from block to block.
struct LaneBuffers {
    // The outer vectors get their full size here and are not resized later. Each lane then resizes
    // its own inner vector, so lanes need no lock between them.
    explicit LaneBuffers(std::size_t lanes) : bytes(lanes), samples(lanes) {}
    std::vector<std::vector<std::uint8_t>> bytes;
    std::vector<std::vector<std::uint16_t>> samples;
};

// The rows [rowBegin, rowEnd) in blocks of whole rows on every lane: read(first, count,
// lane) fills and visits one block, and says false when the file fell short.
template <typename Read>
bool ForEachBlock(const Frame& f, Read&& read) {
    if (f.rowBegin >= f.rowEnd) return true;
    // A colour row 1,920 pixels wide has 5,760 samples, which gives 131,072 / 5,760 = 22 rows a
    // block. A row longer than a whole block would give 0, hence the minimum of one row.
    const std::size_t perBlock = std::max<std::size_t>(1, kBlockSamples / f.RowSamples());
    std::atomic<bool> ok{true};
    // ParallelFor counts from 0, so rowBegin is added back to turn its begin into an image row.
    system::ParallelFor({f.rowEnd - f.rowBegin, perBlock, 0},
                        [&](std::size_t begin, std::size_t end, std::size_t lane) {
                            // After one failure the remaining blocks skip their read. Blocks
                            // already under way on other lanes still finish, so visits can have
                            // happened although the result is false; ok is atomic because the
                            // lanes share it.
                            if (ok && !read(static_cast<std::uint32_t>(f.rowBegin + begin),
                                            static_cast<std::uint32_t>(end - begin), lane))
                                ok = false;
                        });
    return ok;
}

// A 24-bit BMP: its rows, read as they lie in the file (bottom-up unless the height is
// negative), are the display bitmap's rows.
bool BmpRows(const ByteSource& file, const Frame& f, SampleRowsVisit visit) {
    BmpHeaders headers;
    if (ReadBmpHeaders(file, headers) != ReadStatus::Ok) return false;
    // BMP rows are padded to a multiple of 4 bytes: a row 5 pixels wide has 15 bytes of pixels in
    // 16. This size steps from row to row in the file, while the copies below take pixel bytes
    // alone.
    const std::size_t rowBytes = BmpRowBytes(24, f.width);
    LaneBuffers lanes(system::ParallelLanes());
    return ForEachBlock(f, [&](std::uint32_t first, std::uint32_t count, std::size_t lane) {
        // In a bottom-up file, image rows first to first + count - 1 still lie together, but in
        // reverse. With height 100, first 10 and count 5, the block starts at file row 85, and
        // image row 10 is file row 89.
        const std::uint32_t fileFirst = headers.topDown ? first : f.height - first - count;
        std::vector<std::uint8_t>& bytes = lanes.bytes[lane];
        std::vector<std::uint16_t>& out = lanes.samples[lane];
        bytes.resize(rowBytes * count);
        out.resize(f.RowSamples() * count);
        // Row number times row size is computed in 64 bits, since the product can exceed 32 bits
        // in a large file.
        file.ReadAtZeroFilled(headers.file.bfOffBits + std::uint64_t{fileFirst} * rowBytes, bytes);
        for (std::uint32_t r = 0; r < count; ++r) {
            // Undoes the reversal inside the block: in a bottom-up block of 5 rows, r = 0 takes
            // the last row read, index 4.
            const std::uint8_t* src =
                bytes.data() + (headers.topDown ? r : count - 1 - r) * rowBytes;
            std::uint16_t* dst = out.data() + r * f.RowSamples();
            if (f.planes == 3) {
                // Widens each byte to a 16-bit sample without scaling, so values stay 0 to 255.
                // BMP already stores B, G, R, so the order needs no change.
                std::copy(src, src + 3 * std::size_t{f.width}, dst);
            } else {
                for (std::uint32_t x = 0; x < f.width; ++x) dst[x] = src[3 * x];
            }
        }
        visit({first, count, out.data()}, lane);
        return true;
    });
}

// Display rows of another BMP as the decoder hands them over, into samples as the viewer's
// loaders read them back from the display bitmap: B, G, R a pixel, or the blue byte alone.
class SampleRowSink final : public DisplayRowSink {
  public:
    SampleRowSink(const Frame& f, SampleRowsVisit visit)
        : f_(f), visit_(visit), lanes_(system::ParallelLanes(system::kMemoryBoundLanes)) {}
    // Refusing another size here matters because Reserve and Commit compute their strides and row
    // limits from the record's frame.
    bool Begin(std::uint32_t width, std::uint32_t height) override {
        return width == f_.width && height == f_.height;
    }
    // Lends the decoder the lane's own buffer, with rows packed at 3 bytes a pixel and no padding,
    // and notes which rows it holds for the Commit that follows on the same lane.
    RowBlock Reserve(std::uint32_t firstRow, std::uint32_t count, std::size_t lane) override {
        // firstRow is tested before the subtraction so that height - firstRow cannot wrap; adding
        // firstRow and count instead could overflow.
        if (lane >= lanes_.size() || firstRow >= f_.height || count > f_.height - firstRow)
            return {};
        Lane& l = lanes_[lane];
        l.bytes.resize(3 * std::size_t{f_.width} * count);
        l.first = firstRow;
        l.count = count;
        return {l.bytes.data(), static_cast<std::ptrdiff_t>(3 * std::size_t{f_.width})};
    }
    // Cuts the decoded block to the requested rows before the visit. If a block holds rows 96 to
    // 111 and the range starts at 100, the source pointer skips 4 rows and 12 rows are delivered.
    bool Commit(std::size_t lane) override {
        Lane& l = lanes_[lane];
        const std::uint32_t first = std::max(l.first, f_.rowBegin);
        const std::uint32_t end = std::min(l.first + l.count, f_.rowEnd);
        // A block wholly outside the range still counts as success, so the decoder is not told to
        // stop before it reaches the rows wanted.
        if (first >= end) return true;
        const std::uint8_t* src = l.bytes.data() + std::size_t{first - l.first} * 3 * f_.width;
        const std::size_t pixels = std::size_t{end - first} * f_.width;
        l.samples.resize(pixels * f_.planes);
        if (f_.planes == 3) {
            std::copy(src, src + 3 * pixels, l.samples.data());
        } else {
            for (std::size_t i = 0; i < pixels; ++i) l.samples[i] = src[3 * i];
        }
        visit_({first, end - first, l.samples.data()}, lane);
        return true;
    }

  private:
    struct Lane {
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint16_t> samples;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    // Held by reference, so the Frame must outlive the sink; in BmpSource it belongs to the caller
    // and does.
    const Frame& f_;
    SampleRowsVisit visit_;
    std::vector<Lane> lanes_;
};

bool BmpSource(const std::string& path, const ImageRecord& record, const Frame& f,
               SampleRowsVisit visit) {
    auto file = FileSource::Open(path);
    if (!file) return false;
    // The display bitmap of a 24-bit source is the source byte for byte.
    if (record.bmpBitCount == 24) return BmpRows(*file, f, visit);
    SampleRowSink rows(f, visit);
    DisplayFacts facts;
    // The facts are compared after decoding, because the decoder fills them in. A mismatch
    // therefore returns false when rows may already have been visited.
    return DecodeBmpForDisplay(*file, &rows, facts) == ConvertResult::Success &&
           facts.isColour == record.isColour && facts.width == record.width &&
           facts.height == record.height;
}

// An 8- or 12-bit TIFF: the TIFF copy is the source byte for byte.
bool TiffSource(const std::string& path, const Frame& f, SampleRowsVisit visit) {
    auto file = FileSource::Open(path);
    if (!file) return false;
    TiffInfo info;
    if (ReadTiffInfo(*file, info) != ReadStatus::Ok || info.width != f.width ||
        info.height != f.height)
        return false;
    // Photometric 2 is RGB in TIFF, with three values a pixel; the other interpretations are taken
    // as one value a pixel.
    const std::uint32_t valuesPerPixel = info.photometric == 2 ? 3 : 1;
    LaneBuffers lanes(system::ParallelLanes(system::kMemoryBoundLanes));
    const ReadStatus read = ForEachTiffValueBlock(
        *file, info, f.rowBegin, f.rowEnd,
        [&](std::uint32_t first, std::uint32_t rows, const std::uint16_t* v, std::size_t lane) {
            const std::size_t pixels = std::size_t{rows} * f.width;
            // One value in and one sample out need no conversion, so the reader's block is passed
            // on without a copy.
            if (f.planes == valuesPerPixel && f.planes == 1) {
                visit({first, rows, v}, lane);
                return;
            }
            std::vector<std::uint16_t>& out = lanes.samples[lane];
            out.resize(3 * pixels);
            std::uint16_t* dst = out.data();
            for (std::size_t i = 0; i < pixels; ++i, dst += 3) {
                // TIFF holds R, G, B, so 10, 20, 30 becomes 30, 20, 10. A single value 7 is
                // repeated as 7, 7, 7 to fill a colour pixel.
                if (valuesPerPixel == 3) {
                    dst[0] = v[3 * i + 2];
                    dst[1] = v[3 * i + 1];
                    dst[2] = v[3 * i];
                } else {
                    dst[0] = dst[1] = dst[2] = v[i];
                }
            }
            visit({first, rows, out.data()}, lane);
        });
    return read == ReadStatus::Ok;
}

// A 16-bit TIFF: the sample file's values, read straight into the block and converted there.
bool SampleFileSource(const std::string& path, const ImageRecord& record, const Frame& f,
                      SampleRowsVisit visit) {
    auto file = FileSource::Open(path);
    if (!file) return false;
    SampleFilePlan plan;
    // The plan's sample total must equal the record's, 921,600 for a 640 x 480 colour image,
    // because the row offsets below are derived from the record's frame.
    if (!PlanSampleFile(*file, plan) || plan.count != std::size_t{f.width} * f.height * f.planes)
        return false;
    if (!plan.layout.oneRun) {
        // Strips out of order, tiles, planes, extra samples: decoded by the layout's reader.
        LaneBuffers lanes(system::ParallelLanes(system::kMemoryBoundLanes));
        return ReadTiffRows(
            *file, plan.layout, f.rowBegin, f.rowEnd,
            [&](std::uint32_t first, std::uint32_t rows, const std::uint16_t* v, std::size_t lane) {
                std::vector<std::uint16_t>& out = lanes.samples[lane];
                const std::size_t n = f.RowSamples() * rows;
                // The reader's values are const and the conversion works in place, so it runs on
                // the lane's own copy.
                out.assign(v, v + n);
                DecodedToSampleValues(plan, SampleFileReduction(record), out.data(), n);
                visit({first, rows, out.data()}, lane);
            });
        return true;
    }
    LaneBuffers lanes(system::ParallelLanes());
    return ForEachBlock(f, [&](std::uint32_t first, std::uint32_t count, std::size_t lane) {
        std::vector<std::uint16_t>& out = lanes.samples[lane];
        const std::size_t n = f.RowSamples() * count;
        out.resize(n);
        // With a single run, a row's place follows from its number alone. In a colour image 100
        // pixels wide, row 10 starts 2 * 10 * 300 = 6,000 bytes after the first offset.
        const std::uint64_t at = plan.layout.offsets[0] + 2 * std::uint64_t{first} * f.RowSamples();
        // The raw bytes go straight into the sample buffer, and ToSampleValues then sets byte
        // order and channel order there. A short read must fail before that, as the rest of the
        // buffer would not be file data.
        if (file->ReadAt(at, {reinterpret_cast<std::uint8_t*>(out.data()), 2 * n}) < 2 * n)
            return false;
        ToSampleValues(plan, SampleFileReduction(record), out.data(), n);
        visit({first, count, out.data()}, lane);
        return true;
    });
}

}  // namespace

bool ForEachSourceRows(const PreparationInput& input, const ImageRecord& record,
                       std::uint32_t rowBegin, std::uint32_t rowEnd, SampleRowsVisit visit) {
    const Frame f = FrameOf(record, rowBegin, rowEnd);
    // An empty request succeeds without opening the file. Width 0 must also stop here, since
    // ForEachBlock divides by the samples in a row.
    if (f.width == 0 || f.rowBegin >= f.rowEnd) return true;
    if (IsFrameFileKind(record.fileKind)) {
        // Read whole by its reader, then handed out in blocks.
        PixelBuffer samples;
        if (!LoadFrameFileSamples(input, record, samples)) return false;
        // The unclamped range can be passed on, because ForEachHeldRows builds its own Frame from
        // it.
        return ForEachHeldRows(record, samples, rowBegin, rowEnd, visit);
    }
    if (IsBmpKind(record.fileKind)) return BmpSource(input.path, record, f, visit);
    if (IsTiffCopyData(record.dataKind)) return TiffSource(input.path, f, visit);
    if (IsSampleFileData(record.dataKind)) return SampleFileSource(input.path, record, f, visit);
    return true;
}

bool ForEachHeldRows(const ImageRecord& record, const PixelBuffer& samples, std::uint32_t rowBegin,
                     std::uint32_t rowEnd, SampleRowsVisit visit) {
    const Frame f = FrameOf(record, rowBegin, rowEnd);
    // The buffer must have exactly the record's size, as the row pointers below are computed from
    // the record without further checks.
    if (samples.size() != PixelCount(record)) return false;
    return ForEachBlock(f, [&](std::uint32_t first, std::uint32_t count, std::size_t lane) {
        // Points into the caller's buffer and copies nothing, so samples must stay alive and
        // unchanged until the call returns.
        visit({first, count, samples.data() + first * f.RowSamples()}, lane);
        return true;
    });
}

bool LoadPixelsFromSource(const PreparationInput& input, const ImageRecord& record,
                          PixelBuffer& buffer) {
    if (!AllocatePixelBuffer(record, buffer)) return false;
    const std::size_t rowSamples = std::size_t{record.width} * (record.isColour ? 3 : 1);
    return ForEachSourceRows(input, record, 0, record.height,
                             [&](const SampleRows& rows, std::size_t) {
                                 // Blocks may arrive in any order and at the same time, but each
                                 // covers different rows and so writes its own part of the buffer
                                 // without a lock. On a false result the buffer may be partly
                                 // filled.
                                 std::copy(rows.samples, rows.samples + rows.count * rowSamples,
                                           buffer.data() + rows.first * rowSamples);
                             });
}

}  // namespace nivora
