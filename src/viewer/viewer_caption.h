#pragma once
// The viewer's caption and its type text (bit depth, colour, format), from its record.

#include <string>

#include "imagefile/image_record.h"

namespace nivora {

// "8bit " .. "16bit ", then " RGB " or " B/W ", then " BMP ", " TIFF " or "unknown".
std::string TypeTextOf(const ImageRecord& record);

// The TIFF depth suffix: "  (12bit)", "   (Upper 12bit / 16bit)" ("Lower" for low-bit data);
// empty for a BMP.
std::string CaptionSuffixOf(const ImageRecord& record);

// "[1 ]  (50%) File Name : sample.tif  (12bit)". capStyle is the CAP_STYLE setting: "FULL"
// names the source path, anything else the file name.
std::string CaptionOf(const ImageRecord& record, const std::string& capStyle);

}  // namespace nivora
