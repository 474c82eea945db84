/*
 * Builds the text lines of the image information window from values the caller passes in. No state
 * is kept, so the lines can be asked for in any order. Long paths and names are cut by
 * ShortenForDisplay and large counts are grouped by FormatThousands. Parts that do not apply are
 * left out, down to an empty line.
 */
#include "analysis/image_info_text.h"

#include "analysis/format_thousands.h"
#include "analysis/path_helpers.h"
#include "imagefile/image_kind.h"
#include "imagefile/sample_alignment.h"
#include "imagefile/text_helpers.h"
#include "viewstate/ratio_text.h"

namespace nivora {

// The slot counts from 0, so slot 0 reads "[1 ]"; the sum is an int, so slot 255 gives 256 rather
// than wrapping.
std::string ImageInfoTitle(std::uint8_t slot) {
    return " [" + std::to_string(slot + 1) + " ]  Image info. ";
}

std::string ImageInfoFolderLine(const std::string& sourcePath) {
    return ShortenForDisplay(45, FolderOf(sourcePath) + "/");
}

std::string ImageInfoFileNameLine(const std::string& fileName) {
    return ShortenForDisplay(45, fileName);
}

std::string ImageInfoFormatLine(const ImageRecord& r, const std::string& typeText) {
    std::string line = "File Format:  " + typeText;
    if (r.bmpBitCount != 0) line += " (" + std::to_string(r.bmpBitCount) + ")";
    // The two suffixes exclude each other, and the TIFF test wins: a 16-bit TIFF says "Upper" even
    // when binData is 1.
    if (IsTiffKind(r.fileKind) && r.tiffBitsPerSample == 16)
        line += " (Upper " + std::to_string(r.validBits) + " bits Valid)";
    else if (IsFrameFileKind(r.fileKind) && r.binData == 1)
        line += std::string(" (") + ValidBitsPlaceWord(r.sampleAlignment) +
                std::to_string(r.validBits) + " bits Valid)";
    return line;
}

std::string ImageInfoSizeLine(std::uint32_t width, std::uint32_t height) {
    return "Image Size (HxV): " + std::to_string(width) + " x " + std::to_string(height);
}

std::string ImageInfoPixelCountLine(std::uint32_t width, std::uint32_t height) {
    // The product is taken in 32 bits: 65,535 x 65,535 = 4,294,836,225 still fits.
    return "Total Number of Pixels:  " + FormatThousands(width * height);
}

std::string ImageInfoDisplayLine(const std::string& displayRatio) {
    return "Display Size: " + FormatRatioPercent(displayRatio, true, 0);
}

std::string ImageInfoPageLine(std::size_t shown, std::size_t count, std::size_t leftOut) {
    // A lone page still gets its line when others were left out: shown 0, count 1, leftOut 2 gives
    // "Page 1 of 1, 2 left out".
    if (count < 2 && leftOut == 0) return {};
    std::string line = "Page " + std::to_string(shown + 1) + " of " + std::to_string(count);
    if (leftOut != 0) line += ", " + std::to_string(leftOut) + " left out";
    return line;
}

RegionLines ImageInfoRegionLines(bool regionOn, std::int32_t left, std::int32_t top,
                                 std::int32_t right, std::int32_t bottom) {
    if (!regionOn) return {};
    // Both edges belong to the region, hence the + 1: left 10, right 19 is 10 columns. Widening
    // first keeps the subtraction from overflowing.
    const std::int64_t w = static_cast<std::int64_t>(right) - left + 1;
    const std::int64_t h = static_cast<std::int64_t>(bottom) - top + 1;
    return {"Reigion (HxV) :" + std::to_string(w) + " x " + std::to_string(h),
            "Reigion (Total) : " + FormatThousands(static_cast<std::uint32_t>(w * h))};
}

}  // namespace nivora
