#pragma once
// A live source's frame as a viewer holds an image: the record the windows read (a frame is
// shown as a TIFF of its depth would be; its picture is then FramePicture's of that record).

#include <string>

#include "camera/frame.h"
#include "imagefile/image_record.h"

namespace nivora {

// The record of a frame in `slot`, named `name` (the caption's file name). Frames larger
// than a viewer's 65,535 pixels a side are not representable: false.
bool LiveRecordOf(const Frame& frame, std::uint8_t slot, const std::string& name,
                  const std::string& displayRatio, ImageRecord& record);

// The frame's layout is the record's: its samples can take the place of the viewer's.
bool FrameFitsRecord(const Frame& frame, const ImageRecord& record);

// A frame of the size and format the camera reports, all samples 0: what a live viewer shows
// until the camera's first frame arrives.
Frame BlankFrame(const Frame& facts);

}  // namespace nivora
