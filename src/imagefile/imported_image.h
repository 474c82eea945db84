#pragma once
// What an import hands its viewer beside the work files: the display picture and the samples
// it made on the way, so that the viewer does not read back what was just computed. Either
// may be empty (memory refused, or a caller that wants only the files); the viewer then loads
// that part from the work files as before.

#include "imagefile/display_image.h"
#include "imagefile/image_record.h"

namespace nivora {

struct ImportedImage {
    DisplayImage picture;
    PixelBuffer samples;
};

}  // namespace nivora
