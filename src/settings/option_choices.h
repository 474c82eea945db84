#pragma once
// What the three option dialogs show and what each click writes, apart from any window.
// Each choice is a set of radio buttons of which exactly one is selected; the selection is
// kept as the id of the selected button per choice.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "resources/main_option_ids.h"
#include "resources/region_style_ids.h"
#include "resources/viewer_option_ids.h"
#include "settings/app_settings.h"

namespace nivora {

// ---- viewer option dialog (template 167) ------------------------------------------------

struct ViewerOptionSelection {
    int captionStyle = viewer_option_ids::kCaptionSimple;
    int levelCursor = viewer_option_ids::kLevelCursorOn;
    int binning = viewer_option_ids::kBinning256;
    int validBits = viewer_option_ids::kBitsAuto;
    bool lowBits = false;  // the check box after the described buttons (LOW_BITS "ON")
    bool operator==(const ViewerOptionSelection&) const = default;
};

// All twelve buttons, in template order (the low-bits check box is not one of them).
const std::vector<int>& ViewerOptionButtonIds();
ViewerOptionSelection SelectViewerOptionButtons(const AppSettings& settings);
// The selection after a click and the values put into `settings`; false for an id that is
// not one of the dialog's buttons (nothing changes then).
bool ApplyViewerOptionClick(int id, AppSettings& settings, ViewerOptionSelection& selection);
bool IsSelected(const ViewerOptionSelection& selection, int id);

// ---- line and region style dialog (template 200) ----------------------------------------

struct RegionStyleSelection {
    int lineColor = region_style_ids::kLineRed;
    int borderColor = region_style_ids::kBorderGreen;
    int borderType = region_style_ids::kBorderArea;
    int markerColor = region_style_ids::kMarkerWhite;
    bool operator==(const RegionStyleSelection&) const = default;
};

const std::vector<int>& RegionStyleButtonIds();
// Colours the dialog cannot show are corrected in `settings` (in memory only): a line colour
// to "RED", a border colour to "GREEN", a marker colour to "WHITE".
RegionStyleSelection SelectRegionStyleButtons(AppSettings& settings);
bool ApplyRegionStyleClick(int id, AppSettings& settings, RegionStyleSelection& selection);
bool IsSelected(const RegionStyleSelection& selection, int id);

// ---- main dialog option dialog (template 161) -------------------------------------------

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
