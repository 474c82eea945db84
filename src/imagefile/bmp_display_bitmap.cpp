#include "imagefile/bmp_format.h"
#include "imagefile/bmp_readers.h"
#include "imagefile/bmp_writer.h"
#include "imagefile/checked_alloc.h"
#include "imagefile/display_bitmap.h"
#include "imagefile/file_output.h"
#include "imagefile/pixel_plan.h"

namespace nivora {
namespace {

struct BmpConversion {
    const ByteSource& source;
    BmpHeaders headers;
    BmpPixelLayout layout;
    HeapArray<std::uint16_t> samples;
    std::uint8_t isColour = 0;
};

ConvertResult FromStatus(ReadStatus status) {
    switch (status) {
        case ReadStatus::Ok: return ConvertResult::Success;
        case ReadStatus::BadFile: return ConvertResult::InvalidFile;
        case ReadStatus::Unsupported:
        case ReadStatus::OverLimit: return ConvertResult::NotSupported;
    }
    return ConvertResult::InvalidFile;
}

// Compression and depth decide whether we read the file at all.
ConvertResult Validate(const BmpHeaders& h) {
    // A header cut short says nothing reliable about depth or compression.
    if (!h.infoComplete) return ConvertResult::InvalidFile;
    const std::uint16_t bits = h.info.biBitCount;
    if (h.info.biCompression != 0) {
        if (bits == 1) return ConvertResult::OneBitBmp;
        if (bits == 4) return ConvertResult::FourBitBmp;
        return ConvertResult::Compressed;
    }
    if (bits == 1) return ConvertResult::OneBitBmp;
    if (bits == 4) return ConvertResult::FourBitBmp;
    if (bits != 8 && bits != 24 && bits != 32) return ConvertResult::NotSupported;
    return ConvertResult::Success;
}

ConvertResult Plan(BmpConversion& c) {
    const BmpHeaders& h = c.headers;
    if (h.info.biWidth < 0) return ConvertResult::InvalidFile;
    const ReadStatus sides = CheckImageSides(static_cast<std::uint64_t>(h.info.biWidth), h.height);
    if (sides != ReadStatus::Ok) return FromStatus(sides);
    c.layout = {h.file.bfOffBits, static_cast<std::uint32_t>(h.info.biWidth),
                static_cast<std::uint32_t>(h.height), h.topDown};
    const std::uint64_t bytes = BmpRowBytes(h.info.biBitCount, c.layout.width) * c.layout.height;
    const ReadStatus present = CheckPixelDataPresent(c.source.Size(), c.layout.offBits, bytes);
    if (present != ReadStatus::Ok) return FromStatus(present);
    std::size_t count = 0;
    if (!CheckedProduct(3, c.layout.width, c.layout.height, count) || !c.samples.Allocate(count))
        return ConvertResult::NotSupported;
    return ConvertResult::Success;
}

ConvertResult Decode(BmpConversion& c) {
    ReadStatus status = ReadStatus::Unsupported;
    switch (c.headers.info.biBitCount) {
        case 32: status = ReadBmp32Pixels(c.source, c.layout, c.samples.span()); break;
        case 24: status = ReadBmp24Pixels(c.source, c.layout, c.samples.span()); break;
        case 8: status = ReadBmp8Pixels(c.source, c.layout, c.samples.span()); break;
        default: break;
    }
    if (status != ReadStatus::Ok) return FromStatus(status);
    c.isColour = IsColourSamples(c.samples.span());
    return ConvertResult::Success;
}

}  // namespace

ConvertResult DecodeBmpForDisplay(const ByteSource& source, DecodedDisplayImage& out) {
    BmpConversion c{source, {}, {}, {}, 0};
    if (ReadBmpHeaders(source, c.headers) != ReadStatus::Ok) return ConvertResult::InvalidFile;
    out.bitCount = c.headers.info.biBitCount;
    ConvertResult result = Validate(c.headers);
    if (result == ConvertResult::Success) result = Plan(c);
    if (result == ConvertResult::Success) result = Decode(c);
    if (result != ConvertResult::Success) return result;
    out.samples = std::move(c.samples);
    out.width = c.layout.width;
    out.height = c.layout.height;
    out.isColour = c.isColour;
    return ConvertResult::Success;
}

ConvertResult BmpToDisplayBitmap(const std::string& sourcePath,
                                 const std::string& displayBitmapPath, std::uint8_t& isColour,
                                 std::uint32_t& bitCount) {
    auto source = FileSource::Open(sourcePath);
    if (!source) return ConvertResult::NotSupported;
    DecodedDisplayImage image;
    const ConvertResult result = DecodeBmpForDisplay(*source, image);
    bitCount = image.bitCount;
    if (result != ConvertResult::Success) return result;
    isColour = image.isColour;

    bool written = false;
    if (bitCount == 24) {
        source.reset();  // the copy reads the file by its path
        written = CopyFileBytes(sourcePath, displayBitmapPath);
    } else {
        written = WriteBmp24(displayBitmapPath, image.samples.span(), image.width, image.height);
    }
    // A display bitmap we could not write would leave the viewer without a picture.
    return written ? ConvertResult::Success : ConvertResult::NotSupported;
}

}  // namespace nivora
