#pragma once
// The viewer's samples straight from the source file, for callers that want the samples and
// not the work files (the command-line analysis): the values LoadPixels gives from the work
// files the import would have written, without writing and re-reading them.

#include "imagefile/image_preparation.h"
#include "imagefile/image_record.h"

namespace nivora {

// record: what PrepareImageFiles gave for input with every work path left empty. Sizes buffer
// for it and fills it. False when the memory cannot be had or the file no longer holds what
// the import judged.
bool LoadPixelsFromSource(const PreparationInput& input, const ImageRecord& record,
                          PixelBuffer& buffer);

}  // namespace nivora
