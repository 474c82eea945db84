/*
 * Turns a BMP into the viewer's display picture, in memory, as a 24-bit file, or both.
 * DecodeBmpForDisplay checks the headers, describes the pixel layout and streams top-down rows
 * into a sink; the two other functions choose the sink and finish the result. A 24-bit source is
 * decoded just to learn whether it has colour, and its file is then copied. Callers must look at
 * the result first, because outputs are filled step by step and some stay unset after a failure.
 */
#include "imagefile/bmp_format.h"
#include "imagefile/bmp_readers.h"
#include "imagefile/bmp_writer.h"
#include "imagefile/display_bitmap.h"
#include "imagefile/display_image_sink.h"
#include "imagefile/file_output.h"
#include "imagefile/pixel_plan.h"

namespace nivora {
namespace {

// Compression and depth decide whether we read the pixels at all.
ConvertResult Validate(const BmpHeaders& h) {
    // A header cut short says nothing reliable about depth or compression.
    if (!h.infoComplete) return ConvertResult::InvalidFile;
    // The older, shorter headers hold other fields where depth and compression would be.
    if (h.info.biSize < kBmpInfoHeaderSize) return ConvertResult::NotSupported;
    const std::uint16_t bits = h.info.biBitCount;
    // For 1 and 4 bits the depth decides the result even when the file is compressed; Compressed
    // is left for the other depths.
    if (h.info.biCompression != 0) {
        if (bits == 1) return ConvertResult::OneBitBmp;
        if (bits == 4) return ConvertResult::FourBitBmp;
        return ConvertResult::Compressed;
    }
    if (bits == 1) return ConvertResult::OneBitBmp;
    if (bits == 4) return ConvertResult::FourBitBmp;
    if (bits != 8 && bits != 24 && bits != 32) return ConvertResult::NotSupported;
    // A negative width would become a huge one in the unsigned casts that follow.
    if (h.info.biWidth < 0) return ConvertResult::InvalidFile;
    return ConvertResult::Success;
}

}  // namespace

ConvertResult DecodeBmpForDisplay(const ByteSource& source, DisplayRowSink* sink,
                                  DisplayFacts& facts) {
    BmpHeaders headers;
    if (ReadBmpHeaders(source, headers) != ReadStatus::Ok) return ConvertResult::InvalidFile;
    // Set before validation, so the depth is known even for a file that is then refused.
    facts.bitCount = headers.info.biBitCount;
    const ConvertResult valid = Validate(headers);
    if (valid != ConvertResult::Success) return valid;
    if (headers.height > 0xFFFFFFFFu) return ConvertResult::NotSupported;
    // A 24-bit source is copied; the others need a 24-bit BMP of their size to be writable.
    if (headers.info.biBitCount != 24 &&
        CheckImageSides(static_cast<std::uint32_t>(headers.info.biWidth), headers.height) ==
            ReadStatus::Ok &&
        !Bmp24Fits(static_cast<std::uint32_t>(headers.info.biWidth), headers.height))
        return ConvertResult::NotSupported;

    BmpPixelLayout layout;
    layout.offBits = headers.file.bfOffBits;
    layout.width = static_cast<std::uint32_t>(headers.info.biWidth);
    layout.height = static_cast<std::uint32_t>(headers.height);
    layout.topDown = headers.topDown;
    // The palette follows the info header, whatever its size: a 40-byte header puts it at 54, a
    // 124-byte one at 138.
    layout.paletteOffset = std::uint64_t{kBmpFileHeaderSize} + headers.info.biSize;
    // A count of 0 stands for the full 256 entries. Larger counts pass here and are refused for
    // 8-bit files by PlanBmpPixels.
    layout.paletteEntries =
        headers.info.biClrUsed == 0 ? kBmpPaletteEntries : headers.info.biClrUsed;
    std::uint8_t isColour = 0;
    const ReadStatus read =
        ReadBmpDisplayRows(source, layout, headers.info.biBitCount, sink, isColour);
    if (read != ReadStatus::Ok) return ConvertResultOf(read);
    // Size and colour are stored after a successful read; a failed one leaves them as they were.
    facts.width = layout.width;
    facts.height = layout.height;
    facts.isColour = isColour;
    return ConvertResult::Success;
}

ConvertResult BmpToDisplayImage(const ByteSource& source, DisplayImage& image,
                                DisplayFacts& facts) {
    // Three channels are kept because grey or colour is known only after the last row; a grey
    // picture is reduced to one channel afterwards.
    KeepDisplayRows kept(3, nullptr);
    const ConvertResult result = DecodeBmpForDisplay(source, &kept, facts);
    if (result != ConvertResult::Success) return result;
    image = kept.Take();
    if (!facts.isColour) ToOneChannel(image);
    return result;
}

ConvertResult BmpToDisplayBitmap(const std::string& sourcePath,
                                 const std::string& displayBitmapPath, std::uint8_t& isColour,
                                 std::uint32_t& bitCount, DisplayImage* keep, int* writeError) {
    auto source = FileSource::Open(sourcePath);
    if (!source) return ConvertResult::NotSupported;
    BmpHeaders headers;
    // The headers are read here as well as in the decoder because the sink has to be chosen before
    // decoding starts.
    const bool copy =
        ReadBmpHeaders(*source, headers) == ReadStatus::Ok && headers.info.biBitCount == 24;
    DisplayFacts facts;
    Bmp24FileWriter writer(displayBitmapPath);
    // A 24-bit source is its own display bitmap: its rows are only looked at (or kept).
    DisplayRowSink* const write = copy ? nullptr : &writer;
    KeepDisplayRows kept(3, write);
    // With `keep`, rows go to `kept`, which hands them on to `write`; without it they go straight
    // to `write`. A null sink makes the reader discard rows after looking for colour.
    const ConvertResult result = DecodeBmpForDisplay(*source, keep ? &kept : write, facts);
    bitCount = facts.bitCount;
    // Asked before `result`, since a sink that fails makes the reader return BadFile, as if the
    // source were at fault.
    if (writer.Failed()) {
        if (writeError != nullptr) *writeError = writer.WriteError();
        return ConvertResult::NotSupported;
    }
    if (result != ConvertResult::Success) return result;
    isColour = facts.isColour;

    // Releases the source before CopyFileBytes works on the same path.
    source.reset();
    int error = 0;
    // A copy keeps the source's row order and header size, which is why the loader goes by topDown
    // and bfOffBits.
    const bool written =
        copy ? CopyFileBytes(sourcePath, displayBitmapPath, &error) : writer.Finish();
    // Read after Finish so that its outcome is included; a copy has already set `error`.
    if (!copy) error = writer.WriteError();
    if (writeError != nullptr) *writeError = error;
    // A display bitmap we could not write would leave the viewer without a picture.
    if (!written) return ConvertResult::NotSupported;
    // The caller's image is replaced only once the file is written, so the failures above leave it
    // untouched.
    if (keep) {
        *keep = kept.Take();
        if (!isColour) ToOneChannel(*keep);
    }
    return ConvertResult::Success;
}

}  // namespace nivora
