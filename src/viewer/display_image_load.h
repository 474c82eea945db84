#pragma once
// Reading the display bitmap (a 24-bit uncompressed BMP) into the canvas's picture. The
// pixel rows are taken as the file stores them (padded, bottom-up unless the height is
// negative), so the picture is read once, straight into its one buffer.

#include <string>

#include "viewer/canvas_render.h"

namespace nivora {

// False, with `image` untouched, when the file cannot be read, is not a 24-bit
// uncompressed BMP, is shorter than its rows, or its buffer cannot be had.
bool LoadDisplayImage(const std::string& path, DisplayImage& image);

}  // namespace nivora
