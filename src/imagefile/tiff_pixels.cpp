/*
 * Turns a TIFF's samples into B, G, R or grey 16-bit buffers, 8-bit display rows, or blocks handed
 * to a visitor. Each entry point plans a TiffLayout first and returns the planner's status unless
 * it is Ok, so later code can rely on non-zero sides and a supported depth. Full samples come
 * through ReadTiffRows; display rows can skip decoding when the image is a single run of bytes.
 * Blocks arrive in any order on several threads, so each callback finds its place from its first
 * row, and display failures gather in one atomic flag.
 */
#include "imagefile/tiff_pixels.h"

#include <algorithm>
#include <atomic>

#include "imagefile/pixel_plan.h"
#include "imagefile/sample_alignment.h"
#include "imagefile/tiff_layout.h"
#include "imagefile/tiff_tags.h"

namespace nivora {

ReadStatus ReadTiffRgbPixels(const ByteSource& file, const TiffInfo& info,
                             std::span<std::uint16_t> out) {
    TiffLayout l;
    const ReadStatus planned = PlanTiffLayout(file, info, l);
    if (planned != ReadStatus::Ok) return planned;
    // Dividing instead of multiplying width by height keeps the test from overflowing. Planning
    // has refused a width of 0. For 4 x 2 pixels, 24 samples give 24 / 3 / 4 = 2 rows, enough; 23
    // give 1 and are refused.
    if (out.size() / 3 / l.width < l.height) return ReadStatus::BadFile;
    const bool read = ReadTiffRows(file, l, 0, l.height,
                 [&](std::uint32_t first, std::uint32_t rows, const std::uint16_t* v, std::size_t) {
                     const std::size_t n = std::size_t{rows} * l.width;
                     // Blocks cover separate rows, so threads write to separate parts of out
                     // without a lock.
                     std::uint16_t* dst = out.data() + 3 * std::size_t{first} * l.width;
                     if (l.colourSamples == 3) {
                         for (std::size_t i = 0; i < n; ++i, dst += 3, v += 3) {
                             // The file's order is R, G, B and the buffer's is B, G, R, so the
                             // outer two samples change places.
                             dst[0] = v[2];
                             dst[1] = v[1];
                             dst[2] = v[0];
                         }
                     } else {
                         for (std::size_t i = 0; i < n; ++i, dst += 3)
                             dst[0] = dst[1] = dst[2] = v[i];
                     }
                 });
    return read ? ReadStatus::Ok : ReadStatus::BadFile;
}

ReadStatus ReadTiffMonoPixels(const ByteSource& file, const TiffInfo& info,
                              std::span<std::uint16_t> out) {
    // Any other photometric interpretation, RGB included, is refused before planning, so the copy
    // below can count on one value a pixel.
    if (info.photometric != tiff::kMinIsBlack) return ReadStatus::Unsupported;
    TiffLayout l;
    const ReadStatus planned = PlanTiffLayout(file, info, l);
    if (planned != ReadStatus::Ok) return planned;
    if (out.size() / l.width < l.height) return ReadStatus::BadFile;
    const bool read = ReadTiffRows(
        file, l, 0, l.height,
        [&](std::uint32_t first, std::uint32_t rows, const std::uint16_t* v, std::size_t) {
            std::copy(v, v + std::size_t{rows} * l.width, out.data() + std::size_t{first} * l.width);
        });
    return read ? ReadStatus::Ok : ReadStatus::BadFile;
}

namespace {

// 8- and 16-bit rows of a single run are whole bytes: the display byte is read straight
// from the file's bytes (of a 16-bit sample its high byte), without decoding the samples.
template <std::size_t kBytesPerValue, std::size_t kValuesPerPixel>
void RawDisplayRow(const std::uint8_t* src, std::uint32_t width, std::size_t high,
                   std::uint8_t* dst) {
    constexpr std::size_t kPixelBytes = kBytesPerValue * kValuesPerPixel;
    // Moves to the byte to show within the first sample; whole-pixel steps then keep that
    // position. For little-endian 0x1234, stored as 34 12, high is 1 and 0x12 is shown.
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

// Needs a layout with oneRun set and 8 or 16 bits: it reads from offsets[0] alone and takes rows
// as rowBytes apart.
void RawDisplayRows(const ByteSource& file, const TiffLayout& l, DisplayRowSink& sink,
                    std::atomic<bool>& ok) {
    const bool rgb = l.colourSamples == 3;
    const std::size_t bytesPerValue = l.bits / 8;
    const std::size_t high = l.bits == 16 && !l.bigEndian ? 1 : 0;
    const auto rowBytes = static_cast<std::size_t>(l.rowBytes);
    ForEachRowBlock(
        file, l.offsets[0], rowBytes, l.height,
        [&](const std::uint8_t* rows, std::uint32_t first, std::uint32_t count, std::size_t lane) {
            // Once a block has failed, the remaining ones are passed over without touching the
            // sink.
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
                    if (rgb) RawDisplayRow<2, 3>(src, l.width, high, dst);
                    else RawDisplayRow<2, 1>(src, l.width, high, dst);
                } else {
                    if (rgb) RawDisplayRow<1, 3>(src, l.width, 0, dst);
                    else RawDisplayRow<1, 1>(src, l.width, 0, dst);
                }
            }
            if (!sink.Commit(lane)) ok = false;
        });
}

// Takes the path through decoded 16-bit values, which suits every layout and depth the planner
// accepts; shift brings a sample down to 8 bits.
void DecodedDisplayRows(const ByteSource& file, const TiffLayout& l, unsigned shift,
                        DisplayRowSink& sink, std::atomic<bool>& ok) {
    const bool rgb = l.colourSamples == 3;
    const bool read = ReadTiffRows(
        file, l, 0, l.height,
        [&](std::uint32_t first, std::uint32_t rows, const std::uint16_t* v, std::size_t lane) {
            if (!ok) return;
            const RowBlock block = sink.Reserve(first, rows, lane);
            if (block.first == nullptr) {
                ok = false;
                return;
            }
            for (std::uint32_t y = 0; y < rows; ++y) {
                std::uint8_t* dst = block.Row(y);
                for (std::uint32_t x = 0; x < l.width; ++x, dst += 3) {
                    // The top 8 of 12 or 16 bits never pass 255; only low-bit data that
                    // does not fit its valid bits is held at white.
                    if (rgb) {
                        dst[0] = LowBitsDisplayValue(v[2], shift);
                        dst[1] = LowBitsDisplayValue(v[1], shift);
                        dst[2] = LowBitsDisplayValue(v[0], shift);
                        v += 3;
                    } else {
                        dst[0] = dst[1] = dst[2] = LowBitsDisplayValue(*v++, shift);
                    }
                }
            }
            if (!sink.Commit(lane)) ok = false;
        });
    // A compressed piece that does not decode is reported only by the return value, and other
    // blocks may already have been committed to the sink by then.
    if (!read) ok = false;
}

}  // namespace

ReadStatus ReadTiffDisplayRows(const ByteSource& file, const TiffInfo& info, DisplayRowSink& sink,
                               std::uint8_t& isColour, std::uint32_t lowValidBits) {
    TiffLayout l;
    const ReadStatus planned = PlanTiffLayout(file, info, l);
    if (planned != ReadStatus::Ok) return planned;
    if (!sink.Begin(l.width, l.height)) return ReadStatus::BadFile;
    // The top 8 of 16 bits whatever the valid bits, the top 8 of 12.
    const bool lowBits = l.bits == 16 && lowValidBits != 0;
    // A 12-bit 0xABC shifted by 4 shows as 0xAB. With 10 valid low bits the shift is 2, so 1023
    // shows as 255.
    const unsigned shift =
        lowBits ? LowBitsDisplayShift(lowValidBits) : l.bits == 16 ? 8 : l.bits == 12 ? 4 : 0;
    std::atomic<bool> ok{true};
    // Twelve-bit samples do not each start on a whole byte, and low-bit data does not keep its
    // display value in the high byte: 10-bit white, 0x03FF, would show as 3. Both must be decoded.
    if (l.oneRun && l.bits != 12 && !lowBits) {
        RawDisplayRows(file, l, sink, ok);
    } else {
        DecodedDisplayRows(file, l, shift, sink, ok);
    }
    if (!ok) return ReadStatus::BadFile;
    // Set only on success; after a failure the caller's value is unchanged.
    isColour = l.colourSamples == 3 ? 1 : 0;
    return ReadStatus::Ok;
}

ReadStatus ForEachTiffValueBlock(const ByteSource& file, const TiffInfo& info,
                                 std::uint32_t rowBegin, std::uint32_t rowEnd,
                                 const TiffValueBlockVisit& visit) {
    TiffLayout l;
    const ReadStatus planned = PlanTiffLayout(file, info, l);
    if (planned != ReadStatus::Ok) return planned;
    // A decoding failure can come after some blocks were visited, so a caller must not treat what
    // it gathered as complete unless the status is Ok.
    return ReadTiffRows(file, l, rowBegin, rowEnd, visit) ? ReadStatus::Ok : ReadStatus::BadFile;
}

// Plans the layout and drops it, reading no samples. TiffPageStack::ReadFrame calls it before
// sizing its buffer, so that a directory claiming a huge image is refused before memory is
// requested.
ReadStatus CheckTiffPixelData(const ByteSource& file, const TiffInfo& info) {
    TiffLayout l;
    return PlanTiffLayout(file, info, l);
}

}  // namespace nivora
