/*
 * Turns bit depths into level ranges and channel selections into array indexes, without any state.
 * The range functions all go through NormalisedDepth, so they agree with each other for an unknown
 * depth too. Selections run red, green, blue while the planes run blue, green, red, so indexes
 * must come from the tables here.
 */
#include "analysis/level_depth.h"

namespace nivora {

std::uint32_t BinCountForBits(std::uint32_t bits) {
    switch (bits) {
        case 8:
        case 10:
        case 12:
        case 14:
        case 16: return 1u << bits;
        default: return 256;
    }
}

std::uint32_t LevelDepth(const ImageRecord& record) {
    // With 12 valid bits in 16-bit samples this gives 12 for low-aligned or binData 1 records,
    // otherwise 16.
    const bool validBitsHeld =
        record.binData == 1 || record.sampleAlignment == SampleAlignment::Low;
    return validBitsHeld ? record.validBits : record.bitsPerSample;
}

std::uint32_t NormalisedDepth(std::uint32_t depth) {
    switch (depth) {
        case 8:
        case 10:
        case 12:
        case 14:
        case 16: return depth;
        default: return 8;
    }
}

// Depth 12 gives 4096 bins, maximum level 4095 and middle 2048; depth 9 counts as 8 and gives 256,
// 255 and 128.
std::uint32_t BinsShown(std::uint32_t depth) { return 1u << NormalisedDepth(depth); }
std::uint32_t MaxLevel(std::uint32_t depth) { return BinsShown(depth) - 1; }
std::uint32_t MiddleLevel(std::uint32_t depth) { return BinsShown(depth) / 2; }

int StatsIndexForSelection(std::uint32_t selection) {
    switch (selection) {
        case kChannelMono: return 0;
        case kChannelRed: return 2;
        case kChannelGreen: return 1;
        case kChannelBlue: return 0;
        case kChannelAll: return 3;
        default: return -1;
    }
}

std::uint32_t PlaneForSelection(std::uint32_t selection) {
    if (selection == kChannelRed) return 2;
    if (selection == kChannelGreen) return 1;
    return 0;
}

std::uint32_t NextColourSelection(std::uint32_t selection) {
    return (selection >= 1 && selection <= 3) ? selection + 1 : 1;
}

}  // namespace nivora
