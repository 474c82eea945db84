#pragma once
// A source of frames: what the viewer, its tick and its tool windows show, one frame at a
// time, without knowing where the frames come from. A described file is a source of one
// frame (the import's work files); a multi-page TIFF or a raw file of several frames holds N,
// read when shown; a camera's newest frame changes. Every frame of a source has the size,
// depth and kind of the record the source was opened for.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "imagefile/display_image.h"
#include "imagefile/image_record.h"
#include "imagefile/read_status.h"

namespace nivora {

class FrameSource {
  public:
    virtual ~FrameSource() = default;
    // Frames the source holds now; the first is number 0.
    virtual std::size_t FrameCount() const = 0;
    // Frame `index` into samples (resized for the record, as the viewer's PixelBuffer holds
    // them). BadFile when the frame's data is damaged, OverLimit when its memory cannot be
    // had; samples are then unspecified.
    virtual ReadStatus ReadFrame(std::size_t index, PixelBuffer& samples) = 0;
    // Frames of the file that are not in the source (of another size, depth or kind).
    virtual std::size_t LeftOut() const { return 0; }
};

// The source of the frames of a record's file (its sourcePath), kept open: a multi-page TIFF's
// stack, a raw file's frames; none for a file of one frame, whose frame the import's work
// files hold.
std::unique_ptr<FrameSource> OpenFrameSource(const ImageRecord& record);

// The display picture of a frame's samples, as the import would have made its display
// bitmap: the top 8 of the record's bits (of the valid bits for 16-bit data, low-bit data
// included), one byte a pixel for monochrome, B, G, R for colour, top-down. The memory of the
// picture given is used again when it has room. False, with the picture as it was, when its
// memory cannot be had.
bool FramePicture(const ImageRecord& record, const PixelBuffer& samples, DisplayImage& picture);

}  // namespace nivora
