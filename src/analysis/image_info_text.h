#pragma once
// The image information window's texts, free of any window.

#include <cstddef>
#include <cstdint>
#include <string>

#include "imagefile/image_record.h"

namespace nivora {

std::string ImageInfoTitle(std::uint8_t slot);
// The folder of the source path with its trailing "/", cut to 45 display columns.
std::string ImageInfoFolderLine(const std::string& sourcePath);
std::string ImageInfoFileNameLine(const std::string& fileName);
// "File Format:  " + typeText + " (24)" for a BMP + " (Upper 12 bits Valid)" for 16-bit TIFF.
std::string ImageInfoFormatLine(const ImageRecord& record, const std::string& typeText);
std::string ImageInfoSizeLine(std::uint32_t width, std::uint32_t height);
std::string ImageInfoPixelCountLine(std::uint32_t width, std::uint32_t height);
std::string ImageInfoDisplayLine(const std::string& displayRatio);

// "Page 3 of 200" for a multi-page file, with ", 2 left out" when pages of another size,
// depth or kind are not in the stack; empty for a single page.
std::string ImageInfoPageLine(std::size_t shown, std::size_t count, std::size_t leftOut);

struct RegionLines {
    std::string size, count;
};
// "Reigion (HxV) :%d x %d" and "Reigion (Total) : " + count while the region is on; empty
// lines otherwise.
RegionLines ImageInfoRegionLines(bool regionOn, std::int32_t left, std::int32_t top,
                                 std::int32_t right, std::int32_t bottom);

inline constexpr int kCopyFullPathCommand = 148;
inline constexpr const char* kCopyFullPathText = "Copy Full Path to Clipboard";

}  // namespace nivora
