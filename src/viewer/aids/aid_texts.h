#pragma once
// The figures of the viewing aids as the viewer's caption and the loupe show them.

#include <cstdint>
#include <optional>
#include <string>

#include "viewstate/aids/saturation_marks.h"

namespace nivora {

// "sat 673 (6.6 %)": pixels at the top of the valid range and their share of the area.
std::string SaturationText(const SaturationCount& count);
// "focus 1523.4" (one decimal; "focus -" when the area has no inner pixel).
std::string FocusText(std::optional<double> focus);
// What the caption gains while the saturation marks are on: two blanks, then both texts.
std::string AidCaptionSuffix(const SaturationCount& count, std::optional<double> focus);

}  // namespace nivora
