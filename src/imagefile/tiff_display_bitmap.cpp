#include "imagefile/bmp_writer.h"
#include "imagefile/checked_alloc.h"
#include "imagefile/display_bitmap.h"
#include "imagefile/tiff_format.h"
#include "imagefile/tiff_pixels.h"

namespace nivora {
namespace {

ConvertResult FromStatus(ReadStatus status) {
    switch (status) {
        case ReadStatus::Ok: return ConvertResult::Success;
        case ReadStatus::BadFile: return ConvertResult::InvalidFile;
        case ReadStatus::Unsupported:
        case ReadStatus::OverLimit: return ConvertResult::NotSupported;
    }
    return ConvertResult::InvalidFile;
}

ConvertResult Validate(const TiffInfo& info, bool readOk) {
    if (info.compression > 1) return ConvertResult::Compressed;
    if (!readOk) return ConvertResult::InvalidFile;
    if (info.photometric == 0) return ConvertResult::NotSupported;
    if (info.photometric > 2) return info.photometric == 5 ? ConvertResult::Cmyk : ConvertResult::NotSupported;
    return ConvertResult::Success;
}

// Top 8 bits of a 16-bit sample (whatever its valid bits) or of a 12-bit one.
void MapToDisplay(const TiffInfo& info, std::span<std::uint16_t> samples) {
    if (info.bits[0] == 16 || info.bits[3] == 16) {
        for (auto& v : samples) v = static_cast<std::uint16_t>(v >> 8);
    } else if (info.bits[0] == 12 || info.bits[3] == 12) {
        for (auto& v : samples) v = static_cast<std::uint16_t>((v >> 4) & 255);
    }
}

}  // namespace

ConvertResult DecodeTiffForDisplay(const ByteSource& file, DecodedDisplayImage& out) {
    TiffInfo info;
    const bool readOk = ReadTiffInfo(file, info);
    const ConvertResult valid = Validate(info, readOk);
    if (valid != ConvertResult::Success) return valid;

    // Refuse before allocating when the file has not got the pixel data.
    const ReadStatus planned = CheckTiffPixelData(file, info);
    if (planned != ReadStatus::Ok) return FromStatus(planned);
    std::size_t count = 0;
    if (!CheckedProduct(3, info.width, info.height, count) || !out.samples.Allocate(count))
        return ConvertResult::NotSupported;
    const ReadStatus read = ReadTiffRgbPixels(file, info, out.samples.span());
    if (read != ReadStatus::Ok) return FromStatus(read);
    out.width = info.width;
    out.height = info.height;
    out.isColour = info.photometric == 2 ? 1 : 0;
    MapToDisplay(info, out.samples.span());
    return ConvertResult::Success;
}

ConvertResult TiffToDisplayBitmap(const std::string& sourcePath,
                                  const std::string& displayBitmapPath, std::uint8_t& isColour) {
    auto file = FileSource::Open(sourcePath);
    if (!file) return ConvertResult::NotSupported;
    DecodedDisplayImage image;
    const ConvertResult result = DecodeTiffForDisplay(*file, image);
    if (result != ConvertResult::Success) return result;
    isColour = image.isColour;
    if (!WriteBmp24(displayBitmapPath, image.samples.span(), image.width, image.height))
        return ConvertResult::NotSupported;
    return ConvertResult::Success;
}

}  // namespace nivora
