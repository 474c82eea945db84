#pragma once
// A focus figure for live use and for comparing frames: the variance of the Laplacian of the
// samples at native depth over the region (or the image). A sharp picture has strong local
// differences, so the figure rises as the lens comes into focus; it is comparable between
// frames of one scene and one region, not between different scenes.
//
// For each pixel inside the area whose four neighbours are inside it too, L = 4 v(x, y) -
// v(x-1, y) - v(x+1, y) - v(x, y-1) - v(x, y+1), where v is the sample (for colour, the mean
// of B, G and R); the figure is the population variance of L over those pixels.

#include <cstdint>
#include <optional>

#include "viewstate/aids/saturation_marks.h"
#include "viewstate/region.h"

namespace nivora {

// nullopt when the frame is not valid or the area (the region cut to the image) is less
// than 3 pixels wide or high, so that no pixel has four neighbours inside it.
std::optional<double> FocusMeasure(const SampleFrame& frame, const Region* region = nullptr);

}  // namespace nivora
