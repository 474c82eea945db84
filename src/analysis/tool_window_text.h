#pragma once
// Texts shared by the histogram and profile windows: the title with its depth suffix, the
// level-entry check and the level cursor steps.

#include <cstdint>
#include <string>

#include "dialogs/value_range.h"
#include "imagefile/image_record.h"

namespace nivora {

inline constexpr const char* kHistogramViewName = "Histogram View -  ";
inline constexpr const char* kHProfileViewName = "H-Profile View -  ";
inline constexpr const char* kVProfileViewName = "V-Profile View -  ";

// " - 16bit", " - Upper 12bit / 16bit" ... for sample-file data; empty otherwise.
std::string DepthSuffix(const ImageRecord& record);

// The name shown in a title: the source path when capStyle is "FULL", else the file name,
// shortened to 50 display columns.
std::string CaptionName(const ImageRecord& record, const std::string& capStyle);

// " [" slot+1 " ]  " + view name + caption name + depth suffix.
std::string ToolWindowTitle(const ImageRecord& record, const char* viewName,
                            const std::string& capStyle);

// Outcome of checking a typed level (or line number) when its edit loses the focus.
struct EntryCheck {
    bool passes = false;
    bool showDialog = false;  // the value-range dialog is to be shown with `range`
    ValueRangeData range;
};

// Digits only, 0 <= value <= maximum, checked with the value-range rules in error mode. A
// failing text equal to `savedText` passes silently, so the same refusal is shown once.
EntryCheck CheckEntry(const std::string& itemName, const std::string& text,
                      const std::string& savedText, std::int32_t minimum, std::int32_t maximum);

inline constexpr const char* kLevelItemName = "Level cursor position";
inline constexpr const char* kLineItemName = "Profile line number";

// The arrow-key toggle: a press and its release move the cursor once. Returns true when
// this key message moves the cursor.
bool ArrowKeyStep(std::uint8_t& keyStepArmed);

// The hand-over of a refresh request over `refreshes` refreshes: true while the request
// stays raised; the count starts again after the last one.
bool RefreshStep(std::uint8_t& refreshTick, std::uint8_t refreshes);

std::uint32_t LevelDown(std::uint32_t level);
std::uint32_t LevelUp(std::uint32_t level, std::uint32_t maxLevel);

}  // namespace nivora
