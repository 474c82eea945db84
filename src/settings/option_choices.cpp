#include "settings/option_choices.h"

#include <array>

namespace nivora {
namespace {

// Valid bits buttons and the VALID_BITS text each stands for.
constexpr std::array<std::pair<int, const char*>, 5> kBitButtons{
    {{kIdBits16, "16"}, {kIdBits14, "14"}, {kIdBits12, "12"}, {kIdBits10, "10"}, {kIdBits8, "8"}}};

struct ColorButton {
    int id;
    const char* value;
};

}  // namespace

const std::vector<int>& ViewerOptionButtonIds() {
    static const std::vector<int> ids = {kIdCaptionSimple,  kIdCaptionFull, kIdLevelCursorOn,
                                         kIdLevelCursorOff, kIdBinning256,  kIdBinningNone,
                                         kIdBitsAuto,       kIdBits16,      kIdBits14,
                                         kIdBits12,         kIdBits10,      kIdBits8};
    return ids;
}

ViewerOptionSelection SelectViewerOptionButtons(const AppSettings& s) {
    ViewerOptionSelection sel;
    sel.validBits = kIdBitsAuto;
    if (s.AUTO_BIT != "ON") {
        for (const auto& [id, text] : kBitButtons)
            if (s.VALID_BITS == text) sel.validBits = id;
    }
    sel.captionStyle = s.CAP_STYLE == "FULL" ? kIdCaptionFull : kIdCaptionSimple;
    sel.levelCursor = s.LVL_CURSOR == "ON" ? kIdLevelCursorOn : kIdLevelCursorOff;
    sel.binning = s.HIS_BINNING == "ON" ? kIdBinning256 : kIdBinningNone;
    return sel;
}

bool ApplyViewerOptionClick(int id, AppSettings& s, ViewerOptionSelection& sel) {
    switch (id) {
        case kIdCaptionSimple:
            sel.captionStyle = id;
            s.CAP_STYLE = "SIMPLE";
            return true;
        case kIdCaptionFull:
            sel.captionStyle = id;
            s.CAP_STYLE = "FULL";
            return true;
        case kIdLevelCursorOn:
            sel.levelCursor = id;
            s.LVL_CURSOR = "ON";
            return true;
        case kIdLevelCursorOff:
            sel.levelCursor = id;
            s.LVL_CURSOR = "OFF";
            return true;
        case kIdBinning256:
            sel.binning = id;
            s.HIS_BINNING = "ON";
            return true;
        case kIdBinningNone:
            sel.binning = id;
            s.HIS_BINNING = "OFF";
            return true;
        case kIdBitsAuto:
            sel.validBits = id;
            s.AUTO_BIT = "ON";
            return true;  // VALID_BITS stays
        default: break;
    }
    for (const auto& [bitsId, text] : kBitButtons) {
        if (id != bitsId) continue;
        sel.validBits = id;
        s.VALID_BITS = text;
        s.AUTO_BIT = "OFF";
        return true;
    }
    return false;
}

bool IsSelected(const ViewerOptionSelection& sel, int id) {
    return sel.captionStyle == id || sel.levelCursor == id || sel.binning == id ||
           sel.validBits == id;
}

const std::vector<int>& RegionStyleButtonIds() {
    static const std::vector<int> ids = {kIdLineGreen,   kIdLineRed,    kIdLineGray,
                                         kIdBorderGreen, kIdBorderRed,  kIdBorderGray,
                                         kIdBorderArea,  kIdBorderLine, kIdMarkerGreen,
                                         kIdMarkerRed,   kIdMarkerGray, kIdMarkerWhite};
    return ids;
}

namespace {

constexpr std::array<ColorButton, 3> kLineButtons{
    {{kIdLineGreen, "GREEN"}, {kIdLineRed, "RED"}, {kIdLineGray, "GRAY"}}};
constexpr std::array<ColorButton, 3> kBorderButtons{
    {{kIdBorderGreen, "GREEN"}, {kIdBorderRed, "RED"}, {kIdBorderGray, "GRAY"}}};
constexpr std::array<ColorButton, 2> kTypeButtons{
    {{kIdBorderArea, "AREA"}, {kIdBorderLine, "LINE"}}};
constexpr std::array<ColorButton, 4> kMarkerButtons{{{kIdMarkerGreen, "GREEN"},
                                                     {kIdMarkerRed, "RED"},
                                                     {kIdMarkerGray, "GRAY"},
                                                     {kIdMarkerWhite, "WHITE"}}};

// The button showing `value`; an unknown value selects `fallback` and becomes its text.
template <std::size_t N>
int SelectColor(const std::array<ColorButton, N>& buttons, std::string& value, int fallback) {
    for (const ColorButton& b : buttons)
        if (value == b.value) return b.id;
    for (const ColorButton& b : buttons)
        if (b.id == fallback) value = b.value;
    return fallback;
}

template <std::size_t N>
bool ApplyChoice(const std::array<ColorButton, N>& buttons, int id, std::string& value,
                 int& selected) {
    for (const ColorButton& b : buttons) {
        if (b.id != id) continue;
        value = b.value;
        selected = id;
        return true;
    }
    return false;
}

}  // namespace

RegionStyleSelection SelectRegionStyleButtons(AppSettings& s) {
    RegionStyleSelection sel;
    sel.borderType = s.BDR_TYPE == "AREA" ? kIdBorderArea : kIdBorderLine;
    sel.lineColor = SelectColor(kLineButtons, s.LINE_COLOR, kIdLineRed);
    sel.borderColor = SelectColor(kBorderButtons, s.BDR_COLOR, kIdBorderGreen);
    sel.markerColor = SelectColor(kMarkerButtons, s.MARK_COLOR, kIdMarkerWhite);
    return sel;
}

bool ApplyRegionStyleClick(int id, AppSettings& s, RegionStyleSelection& sel) {
    return ApplyChoice(kLineButtons, id, s.LINE_COLOR, sel.lineColor) ||
           ApplyChoice(kBorderButtons, id, s.BDR_COLOR, sel.borderColor) ||
           ApplyChoice(kTypeButtons, id, s.BDR_TYPE, sel.borderType) ||
           ApplyChoice(kMarkerButtons, id, s.MARK_COLOR, sel.markerColor);
}

bool IsSelected(const RegionStyleSelection& sel, int id) {
    return sel.lineColor == id || sel.borderColor == id || sel.borderType == id ||
           sel.markerColor == id;
}

int SelectMainOptionButton(const AppSettings& s) {
    if (s.MAIN_POS == "TR") return kIdStartTopRight;
    if (s.MAIN_POS == "LAST") return kIdStartLast;
    return kIdStartTopLeft;
}

std::optional<std::string> MainPositionValue(int id) {
    switch (id) {
        case kIdStartTopLeft: return "TL";
        case kIdStartTopRight: return "TR";
        case kIdStartLast: return "LAST";
        default: return std::nullopt;
    }
}

OptionClickResult ClickViewerOption(int id, const std::string& path, AppSettings& settings,
                                    ViewerOptionSelection& selection) {
    OptionClickResult r;
    r.handled = ApplyViewerOptionClick(id, settings, selection);
    if (r.handled && !SaveSettings(path, settings)) r.message = std::string(kSaveIncompleteMessage);
    return r;
}

OptionClickResult ClickRegionStyle(int id, const std::string& path, AppSettings& settings,
                                   RegionStyleSelection& selection) {
    OptionClickResult r;
    r.handled = ApplyRegionStyleClick(id, settings, selection);
    if (!r.handled) return r;
    if (!SaveSettings(path, settings)) r.message = std::string(kSaveIncompleteMessage);
    r.relayoutViewers = true;
    return r;
}

OptionClickResult ClickMainOption(int id, const std::string& path, AppSettings& settings,
                                  int& selectedButton) {
    OptionClickResult r;
    const std::optional<std::string> value = MainPositionValue(id);
    if (!value) return r;
    r.handled = true;
    selectedButton = id;
    settings.MAIN_POS = *value;
    WriteSettingValue(path, "MAIN_POS=", *value);
    return r;
}

}  // namespace nivora
