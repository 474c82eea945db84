#pragma once
// Level ranges shared by the histogram and profile windows, and the channel tables that map a
// window's channel selection onto bin arrays, profile planes and statistics indexes.

#include <cstdint>

#include "imagefile/image_record.h"

namespace nivora {

// Bin count of the viewer computation for its bit depth: 2^bits for 8, 10, 12, 14 and 16,
// 256 for anything else.
std::uint32_t BinCountForBits(std::uint32_t bits);

// The depth every level range is based on: validBits for sample-file data and for low-bit
// data (whatever holds it), bitsPerSample otherwise.
std::uint32_t LevelDepth(const ImageRecord& record);

// Levels of a depth; depths other than 8, 10, 12, 14 and 16 behave as 8.
std::uint32_t BinsShown(std::uint32_t depth);
std::uint32_t MaxLevel(std::uint32_t depth);
std::uint32_t MiddleLevel(std::uint32_t depth);
// The depth as a drawing or labelling scale sees it: 8 for any unknown depth.
std::uint32_t NormalisedDepth(std::uint32_t depth);

// Channel selections: 0 monochrome, 1 red, 2 green, 3 blue, 4 all three.
inline constexpr std::uint32_t kChannelMono = 0;
inline constexpr std::uint32_t kChannelRed = 1;
inline constexpr std::uint32_t kChannelGreen = 2;
inline constexpr std::uint32_t kChannelBlue = 3;
inline constexpr std::uint32_t kChannelAll = 4;

// Statistics index shown for a selection (3 for all planes); -1 for a value outside 0..4.
int StatsIndexForSelection(std::uint32_t selection);
// The single plane / bin array a one-channel selection reads: 1 -> 2, 2 -> 1, others -> 0.
std::uint32_t PlaneForSelection(std::uint32_t selection);
// The channel button cycle of the tool windows: 1 -> 2 -> 3 -> 4 -> 1, anything else -> 1.
std::uint32_t NextColourSelection(std::uint32_t selection);

}  // namespace nivora
