#pragma once
// Why an import stopped: one list for the file work (image_preparation.h) and the import
// around it (import.h). Each failure has the two lines of its error box (conversion_messages.h).

namespace nivora {

enum class ImportFailure {
    None,
    EmptyPath,  // no message
    PathTooLong,
    NoFreeSlot,
    OpenFailed,  // cannot be opened: missing, a folder, or gone before it was read (kind 0)
    NotAnImage,  // kind 9
    Zoom,        // the zoom hook showed its own message
    TiffBits,    // a TIFF of another depth than 8, 12, 16
    SampleFile,  // WriteSampleFile failed
    Conversion,  // a display bitmap result other than 0
    TooLarge,    // wider or higher than 65,535 pixels
    WorkFile,    // a work file (the display bitmap, the TIFF copy, the sample file) not written
    Viewer,      // the viewer could not be created
    FrameFile,   // a PNG, PGM/PPM or raw frame refused for a reason of its own (outcome.reason)
};

}  // namespace nivora
