/*
 * Works out what a profile window shows and where its line and level cursor go, from plain values
 * alone. ProfileLineLimits gives the inclusive range that the two button steps keep to, and the
 * level functions turn a click or a record's valid bits into a level. No state is kept here
 * between calls: the line, the level and the refresh counter belong to the caller.
 */
#include "analysis/profile_view_text.h"

#include <algorithm>

#include "analysis/histogram_scale.h"
#include "analysis/level_depth.h"
#include "analysis/tool_window_text.h"

namespace nivora {

LineLimits ProfileLineLimits(ProfileDirection d, const ProfileRegion& r, std::uint16_t width,
                             std::uint16_t height) {
    if (d == ProfileDirection::Horizontal)
        return r.regionOn ? LineLimits{r.top, r.bottom} : LineLimits{0, height - 1};
    return r.regionOn ? LineLimits{r.left, r.right} : LineLimits{0, width - 1};
}

// The lower limit is applied last, so it wins when the range is empty: limits 0 and -1 give 0, not
// a wrapped 65535.
static std::uint16_t Clamp(std::int32_t v, const LineLimits& l) {
    return static_cast<std::uint16_t>(std::max(l.lower, std::min(v, l.upper)));
}

std::uint16_t LineAfterButton1274(ProfileDirection d, std::uint16_t line, const LineLimits& l) {
    const std::int32_t step = d == ProfileDirection::Horizontal ? 1 : -1;
    const std::int32_t next = line + step;
    // A line already beyond its limit is not pulled back by a step the other way.
    if (step > 0 ? line >= l.upper : line <= l.lower) return line;
    return Clamp(next, l);
}

std::uint16_t LineAfterButton1276(ProfileDirection d, std::uint16_t line, const LineLimits& l) {
    const std::int32_t step = d == ProfileDirection::Horizontal ? -1 : 1;
    // Only the limit ahead is tested. A line outside at the other end is brought to the nearer
    // limit: row 25 with limits 10 to 20 steps to 20.
    if (step > 0 ? line >= l.upper : line <= l.lower) return line;
    return Clamp(line + step, l);
}

std::uint16_t CentredLine(ProfileDirection d, const ProfileRegion& r, std::uint16_t width,
                          std::uint16_t height) {
    const bool h = d == ProfileDirection::Horizontal;
    // The halved sum rounds down, so an even region also takes its lower middle: rows 10 to 13
    // give 11.
    if (r.regionOn)
        return static_cast<std::uint16_t>(h ? (r.top + r.bottom) / 2 : (r.left + r.right) / 2);
    const std::uint32_t n = h ? height : width;
    // Without this test n / 2 - 1 would wrap to 65535 for an empty image.
    if (n == 0) return 0;
    return static_cast<std::uint16_t>(n % 2 ? n / 2 : n / 2 - 1);
}

const char* ProfileDownText(ProfileDirection d) {
    return d == ProfileDirection::Horizontal ? "DN" : "L";
}
const char* ProfileUpText(ProfileDirection d) {
    return d == ProfileDirection::Horizontal ? "UP" : "R";
}

static const char* ChannelName(std::uint32_t s) {
    switch (s) {
        case 1: return "R";
        case 2: return "G";
        case 3: return "B";
        case 4: return "RGB";
        default: return nullptr;
    }
}

ChannelLook ProfileChannelAtOpening(std::uint32_t selection) {
    if (const char* n = ChannelName(selection)) return {n, selection};
    return {"", 1};
}

ChannelLook ProfileChannelAtRefresh(std::uint32_t selection) {
    // The range test keeps ChannelName from returning null here, which a std::string must not be
    // built from.
    if (selection >= 1 && selection <= 3) return {ChannelName(selection), selection};
    return {selection == 4 ? "RGB" : "-", 4};
}

std::optional<std::uint32_t> ProfileLevelFromClick(int x, int y, int graphX, int graphY,
                                                   int graphWidth, int graphHeight,
                                                   std::uint32_t depth) {
    if (x < graphX || x > graphX + graphWidth) return std::nullopt;
    const std::uint32_t maxLevel = MaxLevel(depth);
    if (y < graphY) return maxLevel;
    if (y >= graphY + graphHeight - 1) return 0;
    // Height in pixels of one level. A graph 258 high showing 256 bins gives 1.0, so a click 10
    // pixels below the top gives maxLevel - 10.
    const double ys = (graphHeight - 2) / static_cast<double>(BinsShown(depth));
    const std::uint32_t v = static_cast<std::uint32_t>((y - graphY) / ys);
    // The cap keeps the unsigned subtraction from wrapping below 0.
    return maxLevel - std::min(v, maxLevel);
}

std::uint32_t ProfileOpeningLevel(const ImageRecord& record, std::uint32_t levelCursor) {
    if (record.binData != 1) return levelCursor;
    // Half of the 2^validBits levels: 10 bits have 1024, so 512.
    switch (record.validBits) {
        case 8: return 128;
        case 10: return 512;
        case 12: return 2048;
        case 14: return 8192;
        case 16: return 32768;
        default: return levelCursor / 2;
    }
}

bool ProfileRefreshStep(std::uint8_t& refreshTick) { return RefreshStep(refreshTick, 2); }

}  // namespace nivora
