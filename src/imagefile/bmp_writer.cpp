/*
 * Produces uncompressed BMP files by two routes that share PutHeaders. WriteBmp takes the whole
 * sample buffer and writes headers, any palette and rows front to back. Bmp24FileWriter takes runs
 * of rows in any order and writes each at its computed file offset. It needs a successful Begin
 * first, then a Reserve and Commit pair for each run, then Finish. Each lane has its own buffer
 * and offset, while the sink and failed_ are common to them; once failed_ is set, Commit and
 * Finish return false.
 */
#include "imagefile/bmp_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "imagefile/bmp_format.h"
#include "imagefile/byte_order.h"
#include "imagefile/checked_alloc.h"
#include "imagefile/file_output.h"
#include "imagefile/pixel_plan.h"
#include "platform/system/parallel_work.h"

namespace nivora {
namespace {

// 96 dots per inch is 96 / 0.0254 = 3779.5 pixels per metre, rounded up.
constexpr std::uint32_t kPelsPerMeter96Dpi = 3780;

void PutHeaders(std::uint8_t* h, std::uint32_t offBits, std::uint32_t imageSize,
                std::uint32_t width, std::uint32_t height, std::uint16_t bitCount,
                std::uint32_t clrUsed) {
    h[0] = 'B';
    h[1] = 'M';
    // A 32-bit sum: both callers check beforehand that it cannot wrap.
    StoreLe32(h + 2, imageSize + offBits);
    StoreLe16(h + 6, 0);
    StoreLe16(h + 8, 0);
    StoreLe32(h + 10, offBits);
    std::uint8_t* i = h + kBmpFileHeaderSize;
    StoreLe32(i, kBmpInfoHeaderSize);
    StoreLe32(i + 4, width);
    // A positive height declares the rows bottom-up, which is the order both writers store them
    // in.
    StoreLe32(i + 8, height);
    StoreLe16(i + 12, 1);
    StoreLe16(i + 14, bitCount);
    StoreLe32(i + 16, 0);
    StoreLe32(i + 20, imageSize);
    StoreLe32(i + 24, kPelsPerMeter96Dpi);
    StoreLe32(i + 28, kPelsPerMeter96Dpi);
    StoreLe32(i + 32, clrUsed);
    StoreLe32(i + 36, 0);
}

// Writes the rows bottom-up in blocks; samplesPerPixel is 3 or 1.
bool WriteRows(FileSink& sink, std::span<const std::uint16_t> samples, std::uint32_t width,
               std::uint32_t height, std::size_t rowBytes, std::size_t samplesPerPixel) {
    const std::size_t rowSamples = samplesPerPixel * width;
    // A row longer than kBlockBytes still gets a block of one row, so the loop below always
    // advances.
    const std::size_t rowsPerBlock = std::max<std::size_t>(1, kBlockBytes / rowBytes);
    std::vector<std::uint8_t> block(std::min<std::size_t>(rowsPerBlock, height) * rowBytes, 0);
    for (std::uint32_t written = 0; written < height;) {
        const auto count =
            static_cast<std::uint32_t>(std::min<std::size_t>(rowsPerBlock, height - written));
        for (std::uint32_t r = 0; r < count; ++r) {
            // With height 5 and 2 rows per block, the blocks take buffer rows 4 and 3, then 2 and
            // 1, then 0.
            const std::size_t bufferRow = height - 1 - (written + r);
            const std::uint16_t* src = samples.data() + bufferRow * rowSamples;
            std::uint8_t* dst = block.data() + r * rowBytes;
            for (std::size_t i = 0; i < rowSamples; ++i) dst[i] = static_cast<std::uint8_t>(src[i]);
            std::memset(dst + rowSamples, 0, rowBytes - rowSamples);
        }
        if (!sink.Write({block.data(), count * rowBytes})) return false;
        written += count;
    }
    return true;
}

bool WriteBmp(const std::string& path, std::span<const std::uint16_t> samples, std::uint32_t width,
              std::uint32_t height, std::uint16_t bitCount) {
    // Rejecting zero here also protects the division by width below.
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
    const std::size_t samplesPerPixel = bitCount == 24 ? 3 : 1;
    // Dividing avoids a product that could overflow. For 4 x 3 pixels of 3 samples, 36 are needed;
    // 35 gives 35 / 3 / 4 = 2 rows, below 3, and is refused.
    if (samples.size() / samplesPerPixel / width < height) return false;
    const std::size_t rowBytes = BmpRowBytes(bitCount, width);
    const std::uint64_t imageSize = std::uint64_t{rowBytes} * height;
    const std::uint32_t offBits = kBmpHeadersSize + (bitCount == 8 ? kBmpPaletteEntries * 4 : 0);
    if (imageSize + offBits > 0xFFFFFFFFu) return false;  // bfSize is 32 bits

    auto sink = FileSink::Create(path, system::UserFileKind());
    if (!sink) return false;
    std::vector<std::uint8_t> head(offBits, 0);
    PutHeaders(head.data(), offBits, static_cast<std::uint32_t>(imageSize), width, height, bitCount,
               bitCount == 8 ? kBmpPaletteEntries : 0);
    // Entry i holds the grey level i in B, G and R, so a sample stored as an index shows as its
    // own value.
    if (bitCount == 8) {
        for (std::uint32_t i = 0; i < kBmpPaletteEntries; ++i) {
            std::uint8_t* e = head.data() + kBmpPaletteOffset + 4 * i;
            e[0] = e[1] = e[2] = static_cast<std::uint8_t>(i);
            e[3] = 0;
        }
    }
    if (!sink->Write(head)) return false;
    if (!WriteRows(*sink, samples, width, height, rowBytes, samplesPerPixel)) return false;
    // An error that only appears on closing also makes the result false.
    return sink->Close();
}

}  // namespace

// The sides are bounded first, so the 64-bit product cannot overflow. At width 65535 a padded row
// takes 196608 bytes, and at most 21845 rows fit.
bool Bmp24Fits(std::uint64_t width, std::uint64_t height) {
    if (width > kMaxImageSide || height > kMaxImageSide) return false;
    return BmpRowBytes(24, width) * height + kBmpHeadersSize <= 0xFFFFFFFFu;
}

Bmp24FileWriter::Bmp24FileWriter(std::string path) : path_(std::move(path)) {}
// Defined here because destroying the unique_ptr needs the complete FileSink, which the header
// only declares.
Bmp24FileWriter::~Bmp24FileWriter() = default;

bool Bmp24FileWriter::Begin(std::uint32_t width, std::uint32_t height) {
    // An empty picture is refused without setting failed_, unlike the refusals below.
    if (width == 0 || height == 0) return false;
    if (!Bmp24Fits(width, height)) {
        failed_ = true;  // no display bitmap of this size can be written
        return false;
    }
    const std::uint64_t imageSize = BmpRowBytes(24, width) * height;
    sink_ = FileSink::Create(path_);
    if (!sink_) {
        // errno is read at once, before another call can change it.
        writeError_ = errno;
        failed_ = true;
        return false;
    }
    width_ = width;
    height_ = height;
    lanes_.resize(system::ParallelLanes(system::kMemoryBoundLanes));
    std::array<std::uint8_t, kBmpHeadersSize> head{};
    PutHeaders(head.data(), kBmpHeadersSize, static_cast<std::uint32_t>(imageSize), width, height,
               24, 0);
    if (!sink_->Write(head)) failed_ = true;
    return !failed_;
}

// Hands out the lane's buffer as a block whose first row is firstRow, and remembers where it
// belongs in the file. With height 10, firstRow 2 and count 3, the block starts 10 - 2 - 3 = 5
// rows after the headers and holds picture rows 4, 3, 2 in that order. A lane's next Reserve
// reuses the buffer, so Commit must come first.
RowBlock Bmp24FileWriter::Reserve(std::uint32_t firstRow, std::uint32_t count, std::size_t lane) {
    if (!sink_ || lane >= lanes_.size() || count == 0 || firstRow >= height_ ||
        count > height_ - firstRow) {
        failed_ = true;
        return {};
    }
    const std::size_t rowBytes = BmpRowBytes(24, width_);
    const std::size_t used = 3 * std::size_t{width_};
    Lane& l = lanes_[lane];
    l.block.resize(rowBytes * count);
    for (std::uint32_t r = 0; r < count; ++r)
        std::memset(l.block.data() + r * rowBytes + used, 0, rowBytes - used);
    // The file is bottom-up: the block's last row comes first.
    l.offset = kBmpHeadersSize + std::uint64_t{height_ - firstRow - count} * rowBytes;
    // Starting at the last stored row with a negative stride lets the caller fill rows top-down
    // while memory stays bottom-up.
    return {l.block.data() + (count - 1) * rowBytes, -static_cast<std::ptrdiff_t>(rowBytes)};
}

bool Bmp24FileWriter::Commit(std::size_t lane) {
    if (!sink_ || failed_ || lane >= lanes_.size()) return false;
    if (!sink_->WriteAt(lanes_[lane].offset, lanes_[lane].block)) failed_ = true;
    return !failed_;
}

bool Bmp24FileWriter::Finish() {
    if (!sink_ || failed_) return false;
    const bool ok = sink_->Close();
    // The error is copied before the sink goes, since WriteError can no longer ask it afterwards.
    writeError_ = sink_->Error();
    sink_.reset();
    return ok;
}

int Bmp24FileWriter::WriteError() const {
    if (writeError_ != 0) return writeError_;
    return sink_ ? sink_->Error() : 0;
}

bool WriteBmp24(const std::string& path, std::span<const std::uint16_t> samples,
                std::uint32_t width, std::uint32_t height) {
    return WriteBmp(path, samples, width, height, 24);
}

bool WriteBmp8(const std::string& path, std::span<const std::uint16_t> samples, std::uint32_t width,
               std::uint32_t height) {
    return WriteBmp(path, samples, width, height, 8);
}

}  // namespace nivora
