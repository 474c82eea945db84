/*
 * Builds window titles from an image record, judges typed numbers and moves the level cursor by
 * single steps. The functions keep no state of their own. RefreshStep and ArrowKeyStep count in a
 * byte the caller owns and passes by reference, so that byte must live on between calls.
 */
#include "analysis/tool_window_text.h"

#include "imagefile/text_helpers.h"

namespace nivora {

std::string DepthSuffix(const ImageRecord& record) {
    if (record.binData != 1) return {};
    switch (record.validBits) {
        case 16: return " - 16bit";
        case 14:
        case 12:
        case 10:
        case 8:
            return std::string(" - ") + ValidBitsPlaceWord(record.sampleAlignment) +
                   std::to_string(record.validBits) + "bit / " +
                   std::to_string(record.bitsPerSample) + "bit";
        default: return {};
    }
}

std::string CaptionName(const ImageRecord& record, const std::string& capStyle) {
    return ShortenForDisplay(kCaptionNameWidth,
                             capStyle == "FULL" ? record.sourcePath : record.fileName);
}

std::string ToolWindowTitle(const ImageRecord& record, const char* viewName,
                            const std::string& capStyle) {
    return " [" + std::to_string(record.slot + 1) + " ]  " + viewName +
           CaptionName(record, capStyle) + DepthSuffix(record);
}

EntryCheck CheckEntry(const std::string& itemName, const std::string& text,
                      const std::string& savedText, std::int32_t minimum, std::int32_t maximum) {
    EntryCheck c;
    c.range.itemName = itemName;
    c.range.mode = kValueRangeErrorMode;
    c.range.checkKind = kCheckBetween;
    c.range.minimum = minimum;
    c.range.maximum = maximum;
    c.range.input = text;
    if (CheckValueRange(c.range)) {
        c.passes = true;
        return c;
    }
    // This pass says nothing about the range; c.range still holds the refused input, and
    // showDialog stays false.
    if (text == savedText) {
        c.passes = true;
        return c;
    }
    c.showDialog = true;
    return c;
}

bool RefreshStep(std::uint8_t& refreshTick, std::uint8_t refreshes) {
    // With 3 refreshes and a tick of 0, three calls return true, true, false and leave the tick at
    // 1, 2, 0.
    if (refreshTick == refreshes - 1) {
        refreshTick = 0;
        return false;
    }
    ++refreshTick;
    return true;
}

bool ArrowKeyStep(std::uint8_t& keyStepArmed) {
    if (keyStepArmed == 0) {
        keyStepArmed = 1;
        return false;
    }
    keyStepArmed = 0;
    return true;
}

std::uint32_t LevelDown(std::uint32_t level) { return level > 0 ? level - 1 : 0; }
std::uint32_t LevelUp(std::uint32_t level, std::uint32_t maxLevel) {
    // A level above the maximum, such as one left from a deeper image, comes down to it: 1023 with
    // a maximum of 255 gives 255.
    return level < maxLevel ? level + 1 : maxLevel;
}

}  // namespace nivora
