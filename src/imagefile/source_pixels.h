#pragma once
// The viewer's samples straight from the source file, for callers that want the samples and
// not the work files (the command-line analysis): the values LoadPixels gives from the work
// files the import would have written, without writing and re-reading them.

#include "imagefile/image_preparation.h"
#include "imagefile/image_record.h"

namespace nivora {

// record: what PrepareImageFiles gave for input with every work path left empty. Sizes buffer
// for it and fills it; for a 16-bit TIFF the valid bits are chosen here as WriteSampleFile
// chooses them (record.validBits is set). False when the memory cannot be had or the file no
// longer holds what the import judged.
bool LoadPixelsFromSource(const PreparationInput& input, ImageRecord& record, PixelBuffer& buffer);

}  // namespace nivora
