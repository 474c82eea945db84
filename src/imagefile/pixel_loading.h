#pragma once
// Filling a viewer's PixelBuffer from the record's work files, once, at its creation.

#include <cstddef>
#include <string>

#include "imagefile/image_record.h"

namespace nivora {

// Samples a record's buffer holds: width x height, three times that for colour.
std::size_t PixelCount(const ImageRecord& record);

// Sizes (and zero-fills) buffer for the record; false when the memory cannot be had.
bool AllocatePixelBuffer(const ImageRecord& record, PixelBuffer& buffer);

// Chooses the source by isColour, fileKind and dataKind. Leaves the buffer untouched when
// the combination is unknown, the file cannot be opened or the buffer is smaller than the
// record; samples past the end of a short file are left as they were.
void LoadPixels(const ImageRecord& record, PixelBuffer& buffer);

// The viewer's buffer: kept (moved in) when it holds the record's samples, else allocated and
// filled by LoadPixels; empty when its memory cannot be had.
void TakePixels(const ImageRecord& record, PixelBuffer& kept, PixelBuffer& buffer);

// The TIFF-copy row of LoadPixels, from the file at path (the copy, or its source).
void LoadTiffPixels(const std::string& path, const ImageRecord& record, PixelBuffer& buffer);

}  // namespace nivora
