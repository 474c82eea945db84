#pragma once
// Display sizes are held as ratio texts (1.0 = 100 %). These are the conversions between
// ratio texts and the percentages the user reads and types, the check of a typed
// percentage, and the display limit every size must pass. Nothing here opens a window: a
// refusal hands back the lines of the message the caller shows.

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/value_range.h"
#include "imagefile/image_record.h"

namespace nivora {

// Number reading with the behaviour the ratio texts were made for, whatever the locale:
// leading blanks (space, tab, line feed, vertical tab, form feed, carriage return) are
// skipped, an optional sign is taken, and reading stops at the first character that cannot
// continue the number. No number at all gives 0.
// WToF reads decimal digits with an optional "." and exponent; out-of-range magnitudes give
// +-HUGE_VAL (or 0 for underflow). WToI reads decimal digits and clamps to the int range.
double WToF(std::string_view text);
int WToI(std::string_view text);

// Largest display size, in display pixels each way.
inline constexpr int kMaxDisplayPixels = 22000;

// "0.5" -> "50", "0.333" -> "33.3", "10.00" -> "1000"; padded with blanks on the left to
// `width` when that is larger than the number's length, then "%" when asked.
std::string FormatRatioPercent(std::string_view ratioText, bool withPercent, int width);

// "50" or "50%" -> "0.50", "12.5" -> "0.125", "1000%" -> "10.00"; "" -> "".
std::string PercentToRatioText(std::string_view percentText);

// "%.3f" of the ratio.
std::string RatioToText(double ratio);
// "%d" of truncate(ratio * 100 + 0.5).
std::string RatioToWholePercent(double ratio);

// The lines of an error box: title suffix, middle, top and bottom line.
struct RatioMessage {
    std::string titleSuffix;
    std::string middle;
    std::string top;
    std::string bottom;
};

// True when width and height at the ratio both stay within kMaxDisplayPixels.
bool DisplayFits(std::uint32_t width, std::uint32_t height, double ratio);

// True when the record's image fits at the ratio text. Otherwise false, and when `error` is
// given it receives the zoom error for the caller's error box.
bool ZoomFits(const ImageRecord& record, std::string_view ratioText, RatioMessage* error = nullptr);

enum class DisplaySizeVerdict {
    kAccepted,
    kInvalidText,   // message "The input string is invalid."
    kOutOfRange,    // message "Out of range" (10000 with a non-zero first decimal)
    kRangeRefused,  // the value-range dialog is to be shown with `range`
};

struct DisplaySizeCheck {
    DisplaySizeVerdict verdict = DisplaySizeVerdict::kInvalidText;
    RatioMessage message;  // for kInvalidText and kOutOfRange
    ValueRangeData range;  // set up and checked whenever the text got that far
    bool accepted() const { return verdict == DisplaySizeVerdict::kAccepted; }
};

// Whether a typed display size (in percent, with or without "%") is acceptable.
DisplaySizeCheck ValidateDisplaySizeText(std::string_view text);

}  // namespace nivora
