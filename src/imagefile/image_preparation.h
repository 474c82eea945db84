#pragma once
// The file work of an import, without any window: judge the file, make the slot's work files
// and fill the record as the import hands it to the viewer. The import adds the slot, the
// display-size check, the please-wait window and the viewer around it; the command-line tool
// uses it as it is.

#include <cstdint>
#include <optional>
#include <string>

#include "imagefile/conversion_messages.h"
#include "imagefile/image_record.h"
#include "imagefile/import_failure.h"
#include "imagefile/imported_image.h"
#include "imagefile/raw_reader.h"
#include "imagefile/sample_alignment.h"

namespace nivora {

struct PreparationInput {
    std::string path;
    // Work folder + "import_img_NN.bmp". Left empty, the display bitmap is not written but the
    // source is judged as writing it would judge it.
    std::string displayBitmapPath;
    // Work folder + "import_img_NN.tiff" / ".bin". Left empty, the file is not made, but the
    // source is judged as making it would judge it, and the record gets the valid bits the
    // sample file would be made with.
    std::string tiffCopyPath;
    std::string sampleFilePath;
    std::string displayRatio = "0.5";  // IMG_SIZE
    std::uint32_t validBits = 16;      // VALID_BITS as a number
    bool automatic = false;            // AUTO_BIT is "ON"
    // With no sample file path: the valid bits are not looked for (or, chosen, not applied),
    // and the record says 16, for a caller that finds or applies them itself while it reads
    // every sample anyway (see ValidBitsFromCounts), instead of a pass of their own over the
    // file.
    bool validBitsLater = false;
    // Low: a 16-bit TIFF's valid bits are its low bits (LOW_BITS "ON"). The samples keep their
    // values; automatic then takes the fewest valid bits that hold every sample.
    SampleAlignment alignment = SampleAlignment::High;
    // Set: the file is read as raw camera frames of this size and format (raw_reader.h).
    std::optional<RawFrameSpec> raw;
};

struct PreparationOutcome {
    // OpenFailed, NotAnImage, TiffBits, SampleFile, Conversion, TooLarge, or WorkFile for a
    // work file that could not be written.
    ImportFailure failure = ImportFailure::None;
    ConvertResult conversion = ConvertResult::Success;
    std::uint32_t bits = 0;  // the TIFF depth for TiffBits
    int writeError = 0;      // the errno of WorkFile
    std::string reason;      // the bottom line of FrameFile
    // A 16-bit TIFF whose samples do not fit a chosen (not automatic) valid-bits reading, found
    // where the samples are read anyway; the import warns of it once, the file is not refused.
    ValidBitsMisfit misfit = ValidBitsMisfit::None;
    bool ok() const { return failure == ImportFailure::None; }
};

// Only the size and kind facts (steps before any work file is written): fileKind,
// bitsPerSample, width, height, isColour and tiffBitsPerSample of a TIFF.
// raw: read the file as raw camera frames of that spec instead of judging it by its bytes.
PreparationOutcome ReadImageFacts(const std::string& path, ImageRecord& record,
                                  const RawFrameSpec* raw = nullptr);

// Everything the import does with the file. record starts from its start-up values (the
// slot and work paths as the caller set them) and is filled on success. With memory given,
// the display picture and the samples the viewer's loading would read from the work files
// come back in it as well (each left empty where its memory could not be had).
PreparationOutcome PrepareImageFiles(const PreparationInput& input, ImageRecord& record,
                                     ImportedImage* memory = nullptr);

// The error box lines for a failed outcome; shortName is the file name shortened to 38
// columns for the message. A work file failure gives its system reason as the bottom line.
ErrorLines PreparationFailureLines(const PreparationOutcome& outcome, const std::string& shortName);

}  // namespace nivora
