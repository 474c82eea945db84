#pragma once
// Reading the display bitmap (a 24-bit uncompressed BMP) into the canvas's picture. The
// pixel rows are taken as the file stores them (padded, bottom-up unless the height is
// negative), so the picture is read once, straight into its one buffer.

#include <string>

#include "imagefile/image_record.h"
#include "viewer/canvas_render.h"

namespace nivora {

// False, with `image` untouched, when the file cannot be read, is not a 24-bit
// uncompressed BMP, is shorter than its rows, or its buffer cannot be had.
bool LoadDisplayImage(const std::string& path, DisplayImage& image);

// The canvas picture of a record: kept (what the import held in memory, moved in) when it has
// the record's size and channels, else the record's display bitmap file, held with one
// channel for a monochrome record. False, with image untouched, when neither can be had.
bool TakeDisplayImage(const ImageRecord& record, DisplayImage& kept, DisplayImage& image);

}  // namespace nivora
