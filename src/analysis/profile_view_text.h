#pragma once
// The profile window's texts, line limits and level decisions, free of any window.

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/profile_sampling.h"
#include "imagefile/image_record.h"

namespace nivora {

struct LineLimits {
    std::int32_t lower = 0, upper = 0;
};
// Rows (H) or columns (V) the line may take: the region's while it is on, else the image's.
LineLimits ProfileLineLimits(ProfileDirection d, const ProfileRegion& region, std::uint16_t width,
                             std::uint16_t height);

// Button 1274: H one row down the image (row + 1), V one column left; 1276 the opposite.
// Each stops at its limit.
std::uint16_t LineAfterButton1274(ProfileDirection d, std::uint16_t line, const LineLimits& l);
std::uint16_t LineAfterButton1276(ProfileDirection d, std::uint16_t line, const LineLimits& l);
// "CENTER": the middle of the region, or of the image (n / 2 for odd n, n / 2 - 1 for even).
std::uint16_t CentredLine(ProfileDirection d, const ProfileRegion& region, std::uint16_t width,
                          std::uint16_t height);

// Texts of buttons 1274 and 1276.
const char* ProfileDownText(ProfileDirection d);
const char* ProfileUpText(ProfileDirection d);

// Channel button on opening: "R", "G", "B", "RGB" for 1..4 (shown as they are), else "" and 1.
struct ChannelLook {
    std::string text;
    std::uint32_t shown = 0;
};
ChannelLook ProfileChannelAtOpening(std::uint32_t selection);
// ... and on a refresh: 1..3 as they are, 4 as "RGB", anything else "-" shown as 4.
ChannelLook ProfileChannelAtRefresh(std::uint32_t selection);

// Level set by a click at window (x, y) on the graph at (graphX, graphY) of client size
// graphWidth x graphHeight; nothing when x misses the graph.
std::optional<std::uint32_t> ProfileLevelFromClick(int x, int y, int graphX, int graphY,
                                                   int graphWidth, int graphHeight,
                                                   std::uint32_t depth);

// Level cursor at opening: the middle of the valid bits for sample-file data (half the
// current level for an unknown count), else unchanged.
std::uint32_t ProfileOpeningLevel(const ImageRecord& record, std::uint32_t levelCursor);

// The two-refresh hand-over of the profile windows.
bool ProfileRefreshStep(std::uint8_t& refreshTick);

}  // namespace nivora
