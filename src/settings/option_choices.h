#pragma once
// What the three option dialogs show and what each click writes, apart from any window.
// Each choice is a set of radio buttons of which exactly one is selected; the selection is
// kept as the id of the selected button per choice.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/app_settings.h"

namespace nivora {

// ---- viewer option dialog (template 167) ------------------------------------------------
inline constexpr int kIdCaptionSimple = 1243;
inline constexpr int kIdCaptionFull = 1254;
inline constexpr int kIdLevelCursorOn = 1246;
inline constexpr int kIdLevelCursorOff = 1260;
inline constexpr int kIdBinning256 = 1247;
inline constexpr int kIdBinningNone = 1248;
inline constexpr int kIdBitsAuto = 1244;
inline constexpr int kIdBits16 = 1242;
inline constexpr int kIdBits14 = 1256;
inline constexpr int kIdBits12 = 1253;
inline constexpr int kIdBits10 = 1255;
inline constexpr int kIdBits8 = 1257;

struct ViewerOptionSelection {
    int captionStyle = kIdCaptionSimple;
    int levelCursor = kIdLevelCursorOn;
    int binning = kIdBinning256;
    int validBits = kIdBitsAuto;
    bool operator==(const ViewerOptionSelection&) const = default;
};

// All twelve buttons, in template order.
const std::vector<int>& ViewerOptionButtonIds();
ViewerOptionSelection SelectViewerOptionButtons(const AppSettings& settings);
// The selection after a click and the values put into `settings`; false for an id that is
// not one of the dialog's buttons (nothing changes then).
bool ApplyViewerOptionClick(int id, AppSettings& settings, ViewerOptionSelection& selection);
bool IsSelected(const ViewerOptionSelection& selection, int id);

// ---- line and region style dialog (template 200) ----------------------------------------
inline constexpr int kIdLineGreen = 1244;
inline constexpr int kIdLineRed = 1247;
inline constexpr int kIdLineGray = 1246;
inline constexpr int kIdBorderGreen = 1241;
inline constexpr int kIdBorderRed = 1242;
inline constexpr int kIdBorderGray = 1243;
inline constexpr int kIdBorderArea = 1306;
inline constexpr int kIdBorderLine = 1307;
inline constexpr int kIdMarkerGreen = 1245;
inline constexpr int kIdMarkerRed = 1248;
inline constexpr int kIdMarkerGray = 1249;
inline constexpr int kIdMarkerWhite = 1250;

struct RegionStyleSelection {
    int lineColor = kIdLineRed;
    int borderColor = kIdBorderGreen;
    int borderType = kIdBorderArea;
    int markerColor = kIdMarkerWhite;
    bool operator==(const RegionStyleSelection&) const = default;
};

const std::vector<int>& RegionStyleButtonIds();
// Colours the dialog cannot show are corrected in `settings` (in memory only): a line colour
// to "RED", a border colour to "GREEN", a marker colour to "WHITE".
RegionStyleSelection SelectRegionStyleButtons(AppSettings& settings);
bool ApplyRegionStyleClick(int id, AppSettings& settings, RegionStyleSelection& selection);
bool IsSelected(const RegionStyleSelection& selection, int id);

// ---- main dialog option dialog (template 161) -------------------------------------------
inline constexpr int kIdStartTopLeft = 1073;
inline constexpr int kIdStartTopRight = 1074;
inline constexpr int kIdStartLast = 1075;

int SelectMainOptionButton(const AppSettings& settings);
// The MAIN_POS value of a button ("TL", "TR", "LAST"); nullopt for any other id.
std::optional<std::string> MainPositionValue(int id);

// ---- a click, with its write ------------------------------------------------------------
struct OptionClickResult {
    bool handled = false;          // the id was one of the dialog's buttons
    std::string message;           // for the platform's message box; empty when nothing to show
    bool relayoutViewers = false;  // every viewer is to re-lay out (relayoutRequest of all slots)
};

// Viewer option and line and region style: the settings are changed and saved whole; a
// failed save reports "\"Save settings\" is not complete" (the new value stays in memory).
// A region style click also asks for every viewer to re-lay out, so the new style shows at
// once (the caller raises the requests).
OptionClickResult ClickViewerOption(int id, const std::string& settingsPath, AppSettings& settings,
                                    ViewerOptionSelection& selection);
OptionClickResult ClickRegionStyle(int id, const std::string& settingsPath, AppSettings& settings,
                                   RegionStyleSelection& selection);
// Main dialog option: only MAIN_POS is written; a failed write is silent.
OptionClickResult ClickMainOption(int id, const std::string& settingsPath, AppSettings& settings,
                                  int& selectedButton);

}  // namespace nivora
