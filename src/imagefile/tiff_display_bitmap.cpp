#include "imagefile/bmp_writer.h"
#include "imagefile/display_bitmap.h"
#include "imagefile/display_image_sink.h"
#include "imagefile/image_kind.h"
#include "imagefile/tiff_format.h"
#include "imagefile/tiff_layout.h"
#include "imagefile/tiff_pixels.h"
#include "imagefile/tiff_tags.h"

namespace nivora {
namespace {

// Compression is judged before the directory's soundness: a file compressed in a way we do
// not decode says so even when its directory could not be read to the end. Compression 0 is
// no compression at all, but a value the standard does not have.
ConvertResult Validate(const TiffInfo& info, ReadStatus read) {
    if (info.compression > tiff::kNoCompression && !TiffCompressionReadable(info))
        return ConvertResult::Compressed;
    if (info.compression == 0) return ConvertResult::InvalidFile;
    if (read != ReadStatus::Ok) return ConvertResultOf(read);
    if (info.photometric == 0) return ConvertResult::NotSupported;
    if (info.photometric > tiff::kRgb)
        return info.photometric == tiff::kSeparated ? ConvertResult::Cmyk
                                                    : ConvertResult::NotSupported;
    return ConvertResult::Success;
}

// The directory read once, judged whole: the pixels are read only from what passed.
ConvertResult Judge(const ByteSource& file, TiffInfo& info) {
    // The read fills info before Validate's body runs, and Validate sees the filled fields through
    // its reference.
    const ConvertResult valid = Validate(info, ReadTiffInfo(file, info));
    if (valid != ConvertResult::Success) return valid;
    const ConvertResult data = ConvertResultOf(CheckTiffPixelData(file, info));
    if (data != ConvertResult::Success) return data;
    // Judged here, not when the writer starts, so that a judged-only import refuses it too.
    return Bmp24Fits(info.width, info.height) ? ConvertResult::Success
                                              : ConvertResult::NotSupported;
}

}  // namespace

ConvertResult JudgeTiffLayoutForDisplay(const ByteSource& file) {
    TiffInfo info;
    return Judge(file, info);
}

ConvertResult JudgeTiffForDisplay(const ByteSource& file) {
    TiffInfo info;
    const ConvertResult judged = Judge(file, info);
    if (judged != ConvertResult::Success || info.compression == tiff::kNoCompression)
        return judged;
    // Only decoding tells whether compressed pieces hold their rows.
    DisplayFacts facts;
    return DecodeTiffForDisplay(file, nullptr, facts);
}

ConvertResult DecodeTiffForDisplay(const ByteSource& file, DisplayRowSink* sink,
                                   DisplayFacts& facts, std::uint32_t lowValidBits) {
    TiffInfo info;
    const ConvertResult judged = Judge(file, info);
    if (judged != ConvertResult::Success) return judged;
    DiscardRows none;
    std::uint8_t isColour = 0;
    const ReadStatus read = ReadTiffDisplayRows(file, info, sink ? *sink : none, isColour, lowValidBits);
    if (read != ReadStatus::Ok) return ConvertResultOf(read);
    facts.width = info.width;
    facts.height = info.height;
    facts.isColour = isColour;
    return ConvertResult::Success;
}

ConvertResult TiffToDisplayImage(const ByteSource& file, DisplayImage& image, DisplayFacts& facts,
                                 std::uint32_t lowValidBits) {
    TiffInfo info;
    ReadTiffInfo(file, info);
    KeepDisplayRows kept(IsRgbTiff(info.photometric) ? 3 : 1, nullptr);
    const ConvertResult result = DecodeTiffForDisplay(file, &kept, facts, lowValidBits);
    if (result == ConvertResult::Success) image = kept.Take();
    return result;
}

ConvertResult TiffToDisplayBitmap(const std::string& sourcePath,
                                  const std::string& displayBitmapPath, std::uint8_t& isColour,
                                  DisplayImage* keep, int* writeError,
                                  std::uint32_t lowValidBits) {
    auto file = FileSource::Open(sourcePath);
    if (!file) return ConvertResult::NotSupported;
    Bmp24FileWriter writer(displayBitmapPath);
    TiffInfo info;
    ReadTiffInfo(*file, info);
    KeepDisplayRows kept(IsRgbTiff(info.photometric) ? 3 : 1, &writer);
    DisplayFacts facts;
    const ConvertResult result =
        DecodeTiffForDisplay(*file, keep ? static_cast<DisplayRowSink*>(&kept) : &writer, facts,
                             lowValidBits);
    const bool finished = !writer.Failed() && result == ConvertResult::Success && writer.Finish();
    if (writeError != nullptr) *writeError = writer.WriteError();
    if (writer.Failed()) return ConvertResult::NotSupported;  // the bitmap could not be written
    if (result != ConvertResult::Success) return result;
    if (!finished) return ConvertResult::NotSupported;
    isColour = facts.isColour;
    if (keep) *keep = kept.Take();
    return ConvertResult::Success;
}

}  // namespace nivora
