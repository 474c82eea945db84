/*
 * Translates between the text values in AppSettings and the button ids of three option dialogs.
 * The Select functions turn stored settings into the buttons to show, and the Apply functions take
 * a clicked id and change setting and selection together. The Click functions put the write to the
 * settings file on top of that. Id-to-text tables serve both directions for the bit depths and the
 * colours, so a value stored by a click is recognised when the dialog is next filled. Settings and
 * selection belong to the caller; only constant data is kept here.
 */
#include "settings/option_choices.h"

#include <array>

namespace nivora {
namespace {

// Valid bits buttons and the VALID_BITS text each stands for.
constexpr std::array<std::pair<int, const char*>, 5> kBitButtons{
    {{viewer_option_ids::kBits16, "16"},
     {viewer_option_ids::kBits14, "14"},
     {viewer_option_ids::kBits12, "12"},
     {viewer_option_ids::kBits10, "10"},
     {viewer_option_ids::kBits8, "8"}}};

// Pairs a button id with the setting text it stands for. The border type table uses it too, so the
// text need not be a colour.
struct ColorButton {
    int id;
    const char* value;
};

}  // namespace

// The list is built on the first call and the same vector is returned afterwards, so the reference
// stays valid between calls.
const std::vector<int>& ViewerOptionButtonIds() {
    static const std::vector<int> ids = {
        viewer_option_ids::kCaptionSimple, viewer_option_ids::kCaptionFull,
        viewer_option_ids::kLevelCursorOn, viewer_option_ids::kLevelCursorOff,
        viewer_option_ids::kBinning256,    viewer_option_ids::kBinningNone,
        viewer_option_ids::kBitsAuto,      viewer_option_ids::kBits16,
        viewer_option_ids::kBits14,        viewer_option_ids::kBits12,
        viewer_option_ids::kBits10,        viewer_option_ids::kBits8};
    return ids;
}

ViewerOptionSelection SelectViewerOptionButtons(const AppSettings& s) {
    ViewerOptionSelection sel;
    sel.validBits = viewer_option_ids::kBitsAuto;
    // AUTO_BIT takes precedence over VALID_BITS. With AUTO_BIT "OFF" and VALID_BITS "12" the
    // 12-bit button is chosen; with "11" no table entry matches and the auto button set above
    // remains, while both settings keep their text.
    if (s.AUTO_BIT != "ON") {
        for (const auto& [id, text] : kBitButtons)
            if (s.VALID_BITS == text) sel.validBits = id;
    }
    // For this choice and the two below, text other than the one compared with selects the second
    // button, so an unknown value still leaves exactly one selected.
    sel.captionStyle =
        s.CAP_STYLE == "FULL" ? viewer_option_ids::kCaptionFull : viewer_option_ids::kCaptionSimple;
    sel.levelCursor = s.LVL_CURSOR == "ON" ? viewer_option_ids::kLevelCursorOn
                                           : viewer_option_ids::kLevelCursorOff;
    sel.binning =
        s.HIS_BINNING == "ON" ? viewer_option_ids::kBinning256 : viewer_option_ids::kBinningNone;
    sel.lowBits = s.LOW_BITS == "ON";
    return sel;
}

bool ApplyViewerOptionClick(int id, AppSettings& s, ViewerOptionSelection& sel) {
    switch (id) {
        case viewer_option_ids::kCaptionSimple:
            sel.captionStyle = id;
            s.CAP_STYLE = "SIMPLE";
            return true;
        case viewer_option_ids::kCaptionFull:
            sel.captionStyle = id;
            s.CAP_STYLE = "FULL";
            return true;
        case viewer_option_ids::kLevelCursorOn:
            sel.levelCursor = id;
            s.LVL_CURSOR = "ON";
            return true;
        case viewer_option_ids::kLevelCursorOff:
            sel.levelCursor = id;
            s.LVL_CURSOR = "OFF";
            return true;
        case viewer_option_ids::kBinning256:
            sel.binning = id;
            s.HIS_BINNING = "ON";
            return true;
        case viewer_option_ids::kBinningNone:
            sel.binning = id;
            s.HIS_BINNING = "OFF";
            return true;
        case viewer_option_ids::kBitsAuto:
            sel.validBits = id;
            s.AUTO_BIT = "ON";
            return true;  // VALID_BITS stays
        case viewer_option_ids::kLowBits:
            // A check box has one id for both states, so the click inverts the current selection
            // and the text is derived from the new state.
            sel.lowBits = !sel.lowBits;
            s.LOW_BITS = sel.lowBits ? "ON" : "OFF";
            return true;
        default: break;
    }
    // The bit depth buttons come from the same table that SelectViewerOptionButtons searches, so
    // the two cannot disagree.
    for (const auto& [bitsId, text] : kBitButtons) {
        if (id != bitsId) continue;
        sel.validBits = id;
        s.VALID_BITS = text;
        // Without this, an earlier "ON" would make SelectViewerOptionButtons show the auto button
        // again despite the new VALID_BITS.
        s.AUTO_BIT = "OFF";
        return true;
    }
    return false;
}

bool IsSelected(const ViewerOptionSelection& sel, int id) {
    // The check box state is a bool rather than a stored id, so it has to be answered before the
    // id comparisons.
    if (id == viewer_option_ids::kLowBits) return sel.lowBits;
    return sel.captionStyle == id || sel.levelCursor == id || sel.binning == id ||
           sel.validBits == id;
}

const std::vector<int>& RegionStyleButtonIds() {
    static const std::vector<int> ids = {
        region_style_ids::kLineGreen,   region_style_ids::kLineRed,
        region_style_ids::kLineGray,    region_style_ids::kBorderGreen,
        region_style_ids::kBorderRed,   region_style_ids::kBorderGray,
        region_style_ids::kBorderArea,  region_style_ids::kBorderLine,
        region_style_ids::kMarkerGreen, region_style_ids::kMarkerRed,
        region_style_ids::kMarkerGray,  region_style_ids::kMarkerWhite};
    return ids;
}

namespace {

constexpr std::array<ColorButton, 3> kLineButtons{{{region_style_ids::kLineGreen, "GREEN"},
                                                   {region_style_ids::kLineRed, "RED"},
                                                   {region_style_ids::kLineGray, "GRAY"}}};
constexpr std::array<ColorButton, 3> kBorderButtons{{{region_style_ids::kBorderGreen, "GREEN"},
                                                     {region_style_ids::kBorderRed, "RED"},
                                                     {region_style_ids::kBorderGray, "GRAY"}}};
constexpr std::array<ColorButton, 2> kTypeButtons{
    {{region_style_ids::kBorderArea, "AREA"}, {region_style_ids::kBorderLine, "LINE"}}};
constexpr std::array<ColorButton, 4> kMarkerButtons{{{region_style_ids::kMarkerGreen, "GREEN"},
                                                     {region_style_ids::kMarkerRed, "RED"},
                                                     {region_style_ids::kMarkerGray, "GRAY"},
                                                     {region_style_ids::kMarkerWhite, "WHITE"}}};

// The button showing `value`; an unknown value selects `fallback` and becomes its text.
template <std::size_t N>
int SelectColor(const std::array<ColorButton, N>& buttons, std::string& value, int fallback) {
    for (const ColorButton& b : buttons)
        if (value == b.value) return b.id;
    // Reached only when no button matches. A LINE_COLOR of "BLUE" becomes "RED" here, so a later
    // save of the whole settings stores a colour the dialog can show.
    for (const ColorButton& b : buttons)
        if (b.id == fallback) value = b.value;
    return fallback;
}

// Stores the clicked button's text and id if the id is in this table. Otherwise it returns false
// with both left as they were, so callers can try one table after another.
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
    // Unlike the colours below, an unknown BDR_TYPE is shown as line but its text is not
    // corrected.
    sel.borderType =
        s.BDR_TYPE == "AREA" ? region_style_ids::kBorderArea : region_style_ids::kBorderLine;
    sel.lineColor = SelectColor(kLineButtons, s.LINE_COLOR, region_style_ids::kLineRed);
    sel.borderColor = SelectColor(kBorderButtons, s.BDR_COLOR, region_style_ids::kBorderGreen);
    sel.markerColor = SelectColor(kMarkerButtons, s.MARK_COLOR, region_style_ids::kMarkerWhite);
    return sel;
}

bool ApplyRegionStyleClick(int id, AppSettings& s, RegionStyleSelection& sel) {
    // The || chain stops at the first table that holds the id, so one click changes at most one
    // setting.
    return ApplyChoice(kLineButtons, id, s.LINE_COLOR, sel.lineColor) ||
           ApplyChoice(kBorderButtons, id, s.BDR_COLOR, sel.borderColor) ||
           ApplyChoice(kTypeButtons, id, s.BDR_TYPE, sel.borderType) ||
           ApplyChoice(kMarkerButtons, id, s.MARK_COLOR, sel.markerColor);
}

bool IsSelected(const RegionStyleSelection& sel, int id) {
    return sel.lineColor == id || sel.borderColor == id || sel.borderType == id ||
           sel.markerColor == id;
}

// The reverse of MainPositionValue; "TL" and unknown text alike give the top left button.
int SelectMainOptionButton(const AppSettings& s) {
    if (s.MAIN_POS == "TR") return main_option_ids::kStartTopRight;
    if (s.MAIN_POS == "LAST") return main_option_ids::kStartLast;
    return main_option_ids::kStartTopLeft;
}

std::optional<std::string> MainPositionValue(int id) {
    switch (id) {
        case main_option_ids::kStartTopLeft: return "TL";
        case main_option_ids::kStartTopRight: return "TR";
        case main_option_ids::kStartLast: return "LAST";
        default: return std::nullopt;
    }
}

OptionClickResult ClickViewerOption(int id, const std::string& path, AppSettings& settings,
                                    ViewerOptionSelection& selection) {
    OptionClickResult r;
    r.handled = ApplyViewerOptionClick(id, settings, selection);
    // SaveSettings runs only for a handled id, so a foreign id never touches the file. After a
    // failed save handled stays true, because settings and selection have already changed.
    if (r.handled && !SaveSettings(path, settings)) r.message = std::string(kSaveIncompleteMessage);
    return r;
}

OptionClickResult ClickRegionStyle(int id, const std::string& path, AppSettings& settings,
                                   RegionStyleSelection& selection) {
    OptionClickResult r;
    r.handled = ApplyRegionStyleClick(id, settings, selection);
    if (!r.handled) return r;
    if (!SaveSettings(path, settings)) r.message = std::string(kSaveIncompleteMessage);
    // Set even after a failed save, since the new style is already in effect in memory.
    r.relayoutViewers = true;
    return r;
}

OptionClickResult ClickMainOption(int id, const std::string& path, AppSettings& settings,
                                  int& selectedButton) {
    OptionClickResult r;
    const std::optional<std::string> value = MainPositionValue(id);
    // A foreign id returns before selection, settings or file are touched.
    if (!value) return r;
    r.handled = true;
    selectedButton = id;
    settings.MAIN_POS = *value;
    // The key carries its "=" because lines are matched by their beginning.
    WriteSettingValue(path, "MAIN_POS=", *value);
    return r;
}

}  // namespace nivora
