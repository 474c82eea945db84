#pragma once
// The viewer's samples straight from the source file, for callers that want the samples and
// not the work files (the command-line analysis): the values LoadPixels gives from the work
// files the import would have written, without writing and re-reading them. They come a
// block of rows at a time, so a caller that only measures holds a few blocks, never the frame.

#include <cstddef>
#include <cstdint>

#include "imagefile/image_preparation.h"
#include "imagefile/image_record.h"
#include "platform/system/parallel_work.h"

namespace nivora {

// Rows first .. first + count - 1 of the image, top-down, as the viewer's PixelBuffer holds
// them: width samples a row, or B, G, R, 3 x width, for a colour record.
struct SampleRows {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    const std::uint16_t* samples = nullptr;
};

// Calls visit(rows, lane) over blocks that together cover the rows [rowBegin, rowEnd) once,
// in any order, on several threads (lane below system::ParallelLanes()). record: what
// PrepareImageFiles gave for input with every work path left empty. False when the file no
// longer holds what the import judged (blocks may have been visited by then).
using SampleRowsVisit = system::FunctionRef<void(const SampleRows& rows, std::size_t lane)>;
bool ForEachSourceRows(const PreparationInput& input, const ImageRecord& record,
                       std::uint32_t rowBegin, std::uint32_t rowEnd, SampleRowsVisit visit);

// The same over samples already held whole (a frame file's decoded samples, as
// PrepareImageFiles gives them back with memory), in blocks over the pool.
bool ForEachHeldRows(const ImageRecord& record, const PixelBuffer& samples, std::uint32_t rowBegin,
                     std::uint32_t rowEnd, SampleRowsVisit visit);

// The whole frame into buffer, sized for the record. False when the memory cannot be had or
// the file no longer holds what the import judged.
bool LoadPixelsFromSource(const PreparationInput& input, const ImageRecord& record,
                          PixelBuffer& buffer);

}  // namespace nivora
