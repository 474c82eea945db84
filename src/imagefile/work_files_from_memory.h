#pragma once
// The work files of an image whose file work was done in memory ahead of the import (see
// import_preload.h): written from the kept picture and samples instead of from the source.

#include <cstdint>
#include <string>

#include "imagefile/display_image.h"
#include "imagefile/image_preparation.h"
#include "imagefile/imported_image.h"

namespace nivora {

// The 24-bit display bitmap of a picture (rows top-down, 1 or 3 channels), byte for byte the
// file the conversions write for the same rows. False when it cannot be written, with
// *writeError the errno (0 for a picture it cannot write).
bool WriteDisplayImageFile(const std::string& path, const DisplayImage& image,
                           int* writeError = nullptr);

// The data file of input that a record of dataKind has: the sample file, the TIFF copy, or
// none (empty).
const std::string& DataPathFor(const PreparationInput& input, std::uint32_t dataKind);

// The record's work paths (display bitmap, and the data file its kind has) and display ratio
// from input.
void SetWorkPaths(const PreparationInput& input, ImageRecord& record);

// record and memory: what PrepareImageFiles gave with every work path left empty and memory
// kept. Writes the display bitmap (a 24-bit BMP source: a byte copy of it), the sample file
// from the samples, the TIFF copy from the source, and sets the record's work paths and
// display ratio from input. WorkFile (with the errno) when a file cannot be written or memory
// lacks what a file is made from.
PreparationOutcome WriteWorkFilesFromMemory(const PreparationInput& input, ImageRecord& record,
                                            const ImportedImage& memory);

}  // namespace nivora
