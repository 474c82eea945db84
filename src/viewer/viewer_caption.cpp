/*
 * Builds a viewer's display texts from its image record alone, without changing it. CaptionOf
 * joins slot, ratio and shortened name, and appends the depth suffix from CaptionSuffixOf;
 * TypeTextOf stands apart from that path.
 */
#include "viewer/viewer_caption.h"

#include "imagefile/image_kind.h"
#include "imagefile/text_helpers.h"
#include "viewstate/ratio_text.h"

namespace nivora {

std::string TypeTextOf(const ImageRecord& record) {
    std::string text;
    // Other depths add no depth text, so the result then starts with the colour part.
    switch (record.bitsPerSample) {
        case 8:
        case 10:
        case 12:
        case 14:
        case 16: text = std::to_string(record.bitsPerSample) + "bit "; break;
        default: break;
    }
    // Each part brings its own spaces, so an 8-bit colour BMP reads "8bit  RGB  BMP " with double
    // spaces between the parts.
    text += record.isColour == 1 ? " RGB " : " B/W ";
    if (IsBmpKind(record.fileKind)) text += " BMP ";
    else if (IsTiffKind(record.fileKind)) text += " TIFF ";
    else if (record.fileKind == static_cast<std::uint32_t>(ImageKind::Png)) text += " PNG ";
    else if (record.fileKind == static_cast<std::uint32_t>(ImageKind::Pnm)) text += " PNM ";
    else if (record.fileKind == static_cast<std::uint32_t>(ImageKind::Raw)) text += " RAW ";
    else text += "unknown";
    return text;
}

std::string CaptionSuffixOf(const ImageRecord& record) {
    if (!IsTiffKind(record.fileKind) && !IsFrameFileKind(record.fileKind)) return {};
    // With binData 0 the stored depth is shown alone; with 1 the valid bits choose the form, and
    // any other value gives no suffix.
    if (record.binData == 0) return "  (" + std::to_string(record.bitsPerSample) + "bit)";
    if (record.binData != 1) return {};
    switch (record.validBits) {
        case 8:
        case 10:
        case 12:
        case 14:
            return std::string("   (") + ValidBitsPlaceWord(record.sampleAlignment) + std::to_string(record.validBits) +
                   "bit" + " / " +
                   std::to_string(record.bitsPerSample) + "bit)";
        case 16:
            // All sixteen bits are valid: nothing is "upper", so the depth stands alone.
            return "   (16bit)";
        default: return {};
    }
}

std::string CaptionOf(const ImageRecord& record, const std::string& capStyle) {
    const std::string& name = capStyle == "FULL" ? record.sourcePath : record.fileName;
    // Slots count from 0 in the record and from 1 on the screen: slot 0 shows as "[1 ]".
    return "[" + std::to_string(record.slot + 1) + " ] " + " (" +
           FormatRatioPercent(record.displayRatio, true, 0) + ")" +
           " File Name : " + ShortenForDisplay(kCaptionNameWidth, name) + CaptionSuffixOf(record);
}

}  // namespace nivora
